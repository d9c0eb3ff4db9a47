// Movies whose titles resemble the one shown on the detail page: the
// longest stretch two titles share, once stripped of what every release
// name has (digits, dots, dashes, "the", subtitle and edition marks), must
// be long on its own or long against the shown title.
#ifndef REELBOARD_PAGES_SIMILAR_TITLES_H_
#define REELBOARD_PAGES_SIMILAR_TITLES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "collection/movie_collection.h"

// Tests many candidate titles against one reference title, reusing its
// buffers from one candidate to the next.
class SimilarTitleMatcher {
 public:
  explicit SimilarTitleMatcher(std::u16string_view reference);

  // An empty reference resembles nothing.
  bool Matches(std::u16string_view candidate);

  // The longest common substring of `candidate` and the reference: among
  // equally long ones, the one ending earliest in the candidate and, for
  // that end, latest in the reference. Call only with a non-empty reference.
  std::u16string_view LongestCommonPart(std::u16string_view candidate);

 private:
  template <typename Counter>
  void FindLongestCommonPart(std::u16string_view candidate);

  std::u16string reference_;
  // Whether any common part could be long enough: shorter candidates are
  // not looked at.
  size_t shortestSimilarLength_;
  // Two rows of run lengths, each with a leading zero that stands for the
  // run before the reference's first character.
  std::vector<int16_t> rows16_;
  std::vector<int32_t> rows32_;
  size_t bestLength_ = 0;
  size_t bestEnd_ = 0;  // reference index of the best part's last character
  std::u16string stripped_;
};

bool IsSimilarTitle(std::u16string_view candidate, std::u16string_view reference);

// The tiles of every movie whose fileTitle resembles `reference`, in
// collection order; "" when only one does, which is the shown movie itself.
// Thumbnails are made without holding the record lock.
std::u16string SimilarTitleTiles(MovieCollection& collection,
                                 std::u16string_view reference);

#endif  // REELBOARD_PAGES_SIMILAR_TITLES_H_
