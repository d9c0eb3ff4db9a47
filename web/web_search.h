// Finding pages that may describe a movie: ask the web search engines with
// the video's name, collect the result links, and single out the first one
// on a preferred movie site. Also the two link scanners run over a
// downloaded information page.
#ifndef REELBOARD_WEB_WEB_SEARCH_H_
#define REELBOARD_WEB_WEB_SEARCH_H_

#include <string>
#include <string_view>
#include <vector>

#include "collection/movie_record.h"
#include "web/fetch_context.h"

inline constexpr char16_t kSearchPageName[] = u"tempsearch.html";
inline constexpr std::u16string_view kBlocked = u"blocked";

// The lists that judge result links, each decoded afresh from the stored
// texts: links beginning with a preferred prefix are tried first; a link
// holding an excluded fragment anywhere but at its start is dropped.
struct LinkLists {
  std::vector<std::u16string> preferredPrefixes;
  std::vector<std::u16string> excludedFragments;
};
LinkLists StoredLinkLists();

// What one result page held.
struct ResultPageLinks {
  std::u16string chosenLink;
  bool blocked = false;  // the engine asked for a verification code
};

// Scans a result page line by line (each line read as GBK) for links in
// href="http://...", appending every acceptable one to `candidates`.
ResultPageLinks ScanResultPage(std::string_view bytes, const LinkLists& lists,
                               std::vector<std::u16string>& candidates);

struct EngineResult {
  std::u16string result;  // the chosen link, kBlocked or empty
  bool pageRead = false;  // the engine's result page arrived at all
};

// Asks one engine ("bing" or "sogou") and keeps a copy of its result page
// beside the video.
EngineResult SearchEngine(const MovieRecord& record, std::u16string_view engine,
                          std::u16string words,
                          std::vector<std::u16string>& candidates,
                          const FetchContext& context);

struct SearchOutcome {
  std::u16string chosenLink;
  bool reachedAnEngine = false;
};

// Bing first; Sogou when Bing yields no chosen link.
SearchOutcome SearchForMovie(const MovieRecord& record,
                             std::vector<std::u16string>& candidates,
                             const FetchContext& context);

// The file name, and for a video alone in a small folder of its own, the
// folder's name too: as the folder list names it, for a folder that the
// walk reached by another name (a share's mount folder).
std::u16string SearchWords(const MovieRecord& record,
                           const ListedFolders* listedFolders = nullptr);

// ftp links of <a ...> tags and http links of <img src=...> tags, each
// followed by a grave accent; a link equal to the one just before it is
// left out.
std::u16string ExtractFtpLinks(std::u16string_view page);
std::u16string ExtractImageLinks(std::u16string_view page);

#endif  // REELBOARD_WEB_WEB_SEARCH_H_
