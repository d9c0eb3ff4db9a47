/*
 * Searches the web engines for a movie and scans the downloaded pages. SearchForMovie builds the
 * words with SearchWords, then calls SearchEngine for Bing and, when needed, Sogou. Each engine's
 * page is downloaded, scanned line by line by ScanResultPage and saved beside the video. Every
 * acceptable link from both engines is appended to the caller's candidates, while only the first
 * preferred link of a page becomes its chosen link. ExtractFtpLinks and ExtractImageLinks share
 * CollectTagLinks to list an information page's links.
 */
#include "web/web_search.h"

#include <optional>

#include "catalog/sidecar_files.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/percent_encoding.h"
#include "platform/text.h"
#include "platform/unit_search.h"
#include "stored/stored_text.h"
#include "stored_texts.h"

namespace {

constexpr std::u16string_view kLinkPattern = u"href=\"http://";
constexpr std::u16string_view kVerificationText = u"请您输入验证码";
constexpr int kMostVideosInOwnFolder = 10;

// Lines as a text-mode reader returns them: split at line feeds, each
// without its line feed and the carriage return before it.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Only a line ended by a line feed loses a trailing carriage return: "a\r\nb\r" gives "a" and
    // "b\r".
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    // A visitor returning false ends the walk; ScanResultPage stops this way at the first blocked
    // line.
    if (!visit(line)) return;
    if (end == std::string_view::npos) return;
    bytes.remove_prefix(end + 1);
  }
}

bool IsExcluded(std::u16string_view link, const LinkLists& lists) {
  for (const std::u16string& fragment : lists.excludedFragments) {
    const size_t at = link.find(fragment);
    // Only the first occurrence is checked, so a fragment at the very start of a link hides any
    // later occurrence and the link stays.
    if (at != std::u16string_view::npos && at > 0) return true;
  }
  return false;
}

bool IsPreferred(std::u16string_view link, const LinkLists& lists) {
  for (const std::u16string& prefix : lists.preferredPrefixes)
    if (link.starts_with(prefix)) return true;
  return false;
}

// Takes the links of one line; returns where the text after the last link
// found begins (0 when the line held none).
size_t TakeLinks(std::u16string_view line, const LinkLists& lists,
                 std::vector<std::u16string>& candidates,
                 std::u16string& chosenLink) {
  size_t lastLink = 0;
  for (size_t at = line.find(kLinkPattern); at != std::u16string_view::npos;
       at = line.find(kLinkPattern, lastLink)) {
    lastLink = at + 6;  // the start of "http://"
    const size_t quote = line.find(u'"', lastLink);
    if (quote == std::u16string_view::npos) continue;
    std::u16string link(line.substr(lastLink, quote - lastLink));
    platform::ReplaceAll(link, u"&amp;", u"&");
    if (IsExcluded(link, lists)) continue;
    // chosenLink persists across the lines of one page, so only the page's first preferred link is
    // chosen; it still goes into candidates as well.
    if (chosenLink.empty() && IsPreferred(link, lists)) chosenLink = link;
    candidates.push_back(std::move(link));
  }
  return lastLink;
}

std::u16string EngineUrl(std::u16string_view engine, const std::u16string& words,
                         const WebHosts& hosts) {
  // Bing gets the words percent-encoded and Sogou gets only fragment marks escaped; any other
  // engine name yields an empty address.
  if (engine == u"bing")
    return u"http://" + hosts.bing + u"/search?q=" + platform::PercentEncode(words);
  if (engine == u"sogou")
    return u"http://" + hosts.sogou + u"/web?query=" +
           platform::EscapeFragmentMarks(words);
  return {};
}

// The first of a tag's links after `marker`, up to its closing double quote.
std::u16string LinkFrom(std::u16string_view tag, size_t marker) {
  const std::u16string_view link = tag.substr(marker);
  const size_t quote = link.find(u'"');
  return quote == std::u16string_view::npos ? std::u16string()
                                            : std::u16string(link.substr(0, quote));
}

// Visits every tag that starts with `opening`, up to its '>', and appends
// the link `pick` finds in it unless it repeats the one taken just before.
template <typename Pick>
std::u16string CollectTagLinks(std::u16string_view page,
                               std::u16string_view opening, Pick pick) {
  std::u16string result;
  std::u16string lastTaken;
  for (size_t at = platform::FindText(page, opening); at != std::u16string_view::npos;) {
    // A tag runs from its opening up to the '>' itself; a tag that never closes ends the whole
    // scan.
    const size_t end = platform::FindUnit(page, at, u'>');
    if (end == std::u16string_view::npos) break;
    if (std::optional<std::u16string> link = pick(page.substr(at, end - at));
        link && *link != lastTaken) {
      lastTaken = std::move(*link);
      result += lastTaken;
      result += u'`';
    }
    at = platform::FindText(page, opening, end + 1);
  }
  return result;
}

}  // namespace

LinkLists StoredLinkLists() {
  // Both lists are split at grave accents from stored texts, decoded again on every call.
  return {platform::SplitText(DecodeStoredBytes(stored_text::PreferredPrefixes), u'`'),
          platform::SplitText(DecodeStoredBytes(stored_text::ExcludedFragments), u'`')};
}

ResultPageLinks ScanResultPage(std::string_view bytes, const LinkLists& lists,
                               std::vector<std::u16string>& candidates) {
  ResultPageLinks found;
  ForEachLine(bytes, [&](std::string_view raw) {
    const std::u16string line =
        platform::DecodeCodePage(raw, platform::CodePage::kGbk);
    const size_t rest = TakeLinks(line, lists, candidates, found.chosenLink);
    // The verification text is looked for from the returned offset, which is 0 on a line without
    // links; the first line holding it stops the scan with blocked set.
    found.blocked =
        line.find(kVerificationText, rest) != std::u16string::npos;
    return !found.blocked;
  });
  return found;
}

EngineResult SearchEngine(const MovieRecord& record, std::u16string_view engine,
                          std::u16string words,
                          std::vector<std::u16string>& candidates,
                          const FetchContext& context) {
  // The separators become spaces in this copy of the words, before the engine address is built.
  for (const char16_t separator : {u'.', u'-', u'[', u']', u'\u3010', u'\u3011'})
    platform::ReplaceCharWithSpace(words, separator);
  const std::optional<std::string> page = context.DownloadToScratch(
      kSearchPageName, EngineUrl(engine, words, context.hosts), kFormHeader);
  // Without a page, pageRead stays false, the result is empty, and nothing is saved beside the
  // video.
  if (!page) return {};
  const ResultPageLinks found = ScanResultPage(*page, StoredLinkLists(), candidates);
  platform::WriteFileAtomically(SidecarPath(record, kSearchPageSuffix), *page);
  // A blocked page reports kBlocked even when a preferred link was found before the verification
  // line; the page copy was already saved either way.
  return {found.blocked ? std::u16string(kBlocked) : found.chosenLink, true};
}

std::u16string SearchWords(const MovieRecord& record,
                           const ListedFolders* listedFolders) {
  std::u16string words = record.fileName;
  // A folder with subfolders or more than 10 videos adds nothing to the file name.
  if (record.folderSubfolderCount != 0 ||
      record.folderVideoCount > kMostVideosInOwnFolder)
    return words;
  std::u16string_view folder = record.folder;
  if (listedFolders != nullptr) {
    if (const auto listed = listedFolders->find(record.folder);
        listed != listedFolders->end())
      folder = listed->second;
  }
  const size_t slash = folder.rfind(platform::kSeparator);
  // A separator at position 0, or none at all, adds nothing; otherwise the last path component is
  // appended after a space.
  if (slash != std::u16string_view::npos && slash > 0) {
    words += u' ';
    words.append(folder.substr(slash + 1));
  }
  return words;
}

SearchOutcome SearchForMovie(const MovieRecord& record,
                             std::vector<std::u16string>& candidates,
                             const FetchContext& context) {
  const std::u16string words = SearchWords(record, context.listedFolders);
  SearchOutcome outcome;
  for (const std::u16string_view engine : {u"bing", u"sogou"}) {
    const EngineResult result =
        SearchEngine(record, engine, words, candidates, context);
    outcome.reachedAnEngine = outcome.reachedAnEngine || result.pageRead;
    // An empty or blocked result moves on to Sogou, so candidates can hold links from both
    // engines; reachedAnEngine records whether any page arrived.
    if (!result.result.empty() && result.result != kBlocked) {
      outcome.chosenLink = result.result;
      break;
    }
  }
  return outcome;
}

std::u16string ExtractFtpLinks(std::u16string_view page) {
  return CollectTagLinks(page, u"<a", [](std::u16string_view tag)
                                          -> std::optional<std::u16string> {
    const size_t ftp = tag.find(u"ftp:");
    if (ftp == std::u16string_view::npos) return std::nullopt;
    // The link runs from "ftp:" to the next double quote, wherever "ftp:" sits in the tag.
    return LinkFrom(tag, ftp);
  });
}

std::u16string ExtractImageLinks(std::u16string_view page) {
  return CollectTagLinks(page, u"<img", [](std::u16string_view tag)
                                            -> std::optional<std::u16string> {
    const size_t source = tag.find(u"src=");
    if (source == std::u16string_view::npos) return std::nullopt;
    // "http:" is searched only after "src=", so an address earlier in the tag is ignored.
    const size_t http = tag.find(u"http:", source);
    if (http == std::u16string_view::npos) return std::nullopt;
    return LinkFrom(tag, http);
  });
}
