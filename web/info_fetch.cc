#include "web/info_fetch.h"

#include <unordered_set>
#include <vector>

#include "catalog/sidecar_files.h"
#include "platform/files.h"
#include "web/page_decoding.h"
#include "web/web_search.h"

namespace {

// The chosen link first, then every collected link once, in order.
std::vector<std::u16string> OrderedCandidates(
    const std::u16string& chosenLink, std::vector<std::u16string> candidates) {
  std::vector<std::u16string> ordered;
  std::unordered_set<std::u16string> seen;
  if (!chosenLink.empty()) {
    ordered.push_back(chosenLink);
    seen.insert(chosenLink);
  }
  for (std::u16string& link : candidates)
    if (seen.insert(link).second) ordered.push_back(std::move(link));
  return ordered;
}

}  // namespace

int FetchMovieInfo(MovieRecord& record, const FetchContext& context) {
  const MovieRecord snapshot = context.Snapshot(record);
  std::vector<std::u16string> candidates;
  const SearchOutcome search = SearchForMovie(snapshot, candidates, context);
  for (const std::u16string& url :
       OrderedCandidates(search.chosenLink, std::move(candidates)))
    if (FetchInfoPage(record, url, context)) break;

  // Without any answer from the engines (offline, proxy down), or cut short
  // by the stop request, nothing was learnt, and marking the movie would
  // keep it from being fetched again.
  if (!search.reachedAnEngine || context.Stopped()) return 1;
  const std::unique_lock<std::mutex> guard = context.Lock();
  if (record.Overview.empty()) {
    record.Overview = kNoInformation;
    context.writeInfoFile(record);
  }
  return 1;
}

std::optional<PageInformation> AnalyseInfoPage(std::string_view bytes) {
  std::u16string page = DecodePage(bytes);
  const ContentRegion region = FindContentRegion(page);
  if (!region.found) return std::nullopt;
  PageInformation information;
  information.movieLinks = ExtractFtpLinks(page);
  information.pictureLinks = ExtractImageLinks(page);
  // The region starts inside some text; a '<' there makes that partial
  // text read as a tag, which the text conversion drops. The page is not
  // needed any more, so the region is marked where it stands.
  page[region.start] = u'<';
  information.fields =
      ExtractFields(std::u16string_view(page).substr(region.start, region.length));
  return information;
}

bool FetchInfoPage(MovieRecord& record, const std::u16string& url,
                   const FetchContext& context) {
  const std::optional<std::string> bytes =
      context.DownloadToScratch(kInfoPageName, url, kFormHeader);
  if (!bytes) return false;
  // The walk set these names once; nothing changes them afterwards.
  platform::WriteFileAtomically(SidecarPath(record, kInfoPageSuffix), *bytes);
  std::optional<PageInformation> information = AnalyseInfoPage(*bytes);
  if (!information) return false;
  context.UpdateRecord(record, [&](MovieRecord& r) {
    r.movieurl = std::move(information->movieLinks);
    r.picurl = std::move(information->pictureLinks);
    r.infourl = url;
    information->fields.ApplyTo(r);
  });
  return true;
}
