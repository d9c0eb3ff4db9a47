// Getting one movie's information from the web: search, then try the
// candidate pages in order until one has a recognisable text block, which
// fills the record and its info file.
#ifndef REELBOARD_WEB_INFO_FETCH_H_
#define REELBOARD_WEB_INFO_FETCH_H_

#include <optional>
#include <string>
#include <string_view>

#include "collection/movie_record.h"
#include "web/fetch_context.h"
#include "web/info_fields.h"

inline constexpr char16_t kInfoPageName[] = u"tempdown.html";
inline constexpr std::u16string_view kNoInformation = u"错误：提取不到信息";

// Always returns 1. A movie without a synopsis has one afterwards (found, or
// an error mark) unless no search engine could be reached at all or the run
// was asked to stop meanwhile; a movie that had one keeps its record and
// info file when no page is accepted.
int FetchMovieInfo(MovieRecord& record, const FetchContext& context);

// What an accepted information page yields: the fields of its text block
// and the download and picture links of the whole page.
struct PageInformation {
  ExtractedFields fields;
  std::u16string movieLinks;
  std::u16string pictureLinks;
};

// Reads a downloaded page; nothing when it has no recognisable text block.
std::optional<PageInformation> AnalyseInfoPage(std::string_view bytes);

// Downloads one candidate page; true when it had a text block and filled
// the record from it.
bool FetchInfoPage(MovieRecord& record, const std::u16string& url,
                   const FetchContext& context);

#endif  // REELBOARD_WEB_INFO_FETCH_H_
