// Reading a movie's facts from the text block of an information page:
// labelled lines (译名, 国家, 年代, ...) fill their fields, every other line
// joins the synopsis.
#ifndef REELBOARD_WEB_INFO_FIELDS_H_
#define REELBOARD_WEB_INFO_FIELDS_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "collection/movie_record.h"

inline constexpr std::u16string_view kNothingFound = u"错误：没有找到资料。。。";

struct ExtractedFields {
  // Labelled lines in page order, each whole (label included); applied in
  // order, so the last line for a field wins.
  std::vector<std::pair<std::u16string MovieRecord::*, std::u16string>> labelled;
  std::u16string Overview;

  void ApplyTo(MovieRecord& record) const;
};

// What the region's markup says; never fails.
ExtractedFields ExtractFields(std::u16string_view regionMarkup);

#endif  // REELBOARD_WEB_INFO_FIELDS_H_
