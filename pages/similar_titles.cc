#include "pages/similar_titles.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <type_traits>

#include "pages/poster_tile.h"
#include "platform/text.h"

namespace {

// Marks of release names and subtitles, removed in this order after the
// single characters below.
constexpr std::array<std::u16string_view, 4> kIgnoredMarks = {
    u"双语", u"字幕", u"the", u"加长版"};

bool IsIgnoredCharacter(char16_t unit) {
  return unit == u' ' || unit == u'.' || unit == u'-' || (unit >= u'0' && unit <= u'9');
}

// Whether a shared part of `length` characters makes two titles alike when
// the reference has `referenceLength`: long in itself, or long against the
// reference. The test only gets easier as the part grows.
bool IsLongEnough(size_t length, size_t referenceLength) {
  const size_t share = length * 100 / referenceLength;
  return (share > 20 && length >= 3) || length > 5 || share > 40;
}

// One step of the longest-common-substring table for the next candidate
// character: current[i + 1] is the length of the common run ending at it
// and reference[i]. Returns the row's longest run. Written without
// branches so that the compiler handles many characters at once.
template <typename Counter>
Counter AdvanceRow(const char16_t* reference, size_t n, char16_t unit,
                   const Counter* previous, Counter* current) {
  Counter rowBest = 0;
  for (size_t i = 0; i < n; ++i) {
    const Counter equal = -static_cast<Counter>(reference[i] == unit);
    const Counter run = static_cast<Counter>((previous[i] + 1) & equal);
    current[i + 1] = run;
    rowBest = std::max(rowBest, run);
  }
  return rowBest;
}

}  // namespace

SimilarTitleMatcher::SimilarTitleMatcher(std::u16string_view reference)
    : reference_(reference), shortestSimilarLength_(0) {
  if (reference_.empty()) return;
  while (!IsLongEnough(shortestSimilarLength_, reference_.size()))
    ++shortestSimilarLength_;
}

template <typename Counter>
void SimilarTitleMatcher::FindLongestCommonPart(std::u16string_view candidate) {
  const size_t n = reference_.size();
  std::vector<Counter>& rows = [this]() -> std::vector<Counter>& {
    if constexpr (std::is_same_v<Counter, int16_t>)
      return rows16_;
    else
      return rows32_;
  }();
  rows.assign(2 * (n + 1), 0);
  // previous[i + 1] is the length of the common run ending at the previous
  // candidate character and reference character i.
  Counter* previous = rows.data();
  Counter* current = previous + n + 1;
  const char16_t* reference = reference_.data();
  Counter best = 0;
  for (const char16_t unit : candidate) {
    const Counter rowBest = AdvanceRow(reference, n, unit, previous, current);
    if (rowBest > best) {
      best = rowBest;
      // Walking the reference downwards, the first run of the row's length
      // is the one kept.
      size_t i = n;
      while (current[i] != rowBest) --i;
      bestEnd_ = i - 1;
    }
    std::swap(previous, current);
  }
  bestLength_ = static_cast<size_t>(best);
}

std::u16string_view SimilarTitleMatcher::LongestCommonPart(
    std::u16string_view candidate) {
  bestLength_ = 0;
  bestEnd_ = 0;
  // A run never outgrows the shorter title, so short titles take the
  // narrower counters, which the compiler packs twice as densely.
  if (std::min(candidate.size(), reference_.size()) <
      static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    FindLongestCommonPart<int16_t>(candidate);
  else
    FindLongestCommonPart<int32_t>(candidate);
  if (bestLength_ == 0) return {};
  return std::u16string_view(reference_).substr(bestEnd_ + 1 - bestLength_, bestLength_);
}

bool SimilarTitleMatcher::Matches(std::u16string_view candidate) {
  if (reference_.empty() || candidate.size() < shortestSimilarLength_) return false;
  const std::u16string_view common = LongestCommonPart(candidate);
  // Stripping only shortens the part.
  if (!IsLongEnough(common.size(), reference_.size())) return false;
  stripped_.assign(common);
  std::erase_if(stripped_, IsIgnoredCharacter);
  for (const std::u16string_view mark : kIgnoredMarks) platform::RemoveAll(stripped_, mark);
  return IsLongEnough(stripped_.size(), reference_.size());
}

bool IsSimilarTitle(std::u16string_view candidate, std::u16string_view reference) {
  return SimilarTitleMatcher(reference).Matches(candidate);
}

std::u16string SimilarTitleTiles(MovieCollection& collection,
                                 std::u16string_view reference) {
  // Titles never change after the walk, so they are compared without the
  // record lock; the tiles' other fields are copied under it.
  SimilarTitleMatcher matcher(reference);
  std::vector<const MovieRecord*> similar;
  for (const MovieRecord& movie : collection.movies)
    if (matcher.Matches(movie.fileTitle)) similar.push_back(&movie);
  if (similar.size() <= 1) return {};

  std::vector<MovieRecord> sources;
  sources.reserve(similar.size());
  {
    std::lock_guard<std::mutex> guard(collection.recordLock);
    for (const MovieRecord* movie : similar) sources.push_back(TileSource(*movie));
  }
  std::u16string tiles;
  for (const MovieRecord& source : sources) AppendPosterTile(tiles, source);
  return tiles;
}
