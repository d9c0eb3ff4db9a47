/*
 * Connects the library run to the host window. Calls from the run's threads become posted work, so
 * they reach the host on its user-interface thread. Each posted step checks shutDown_ when it
 * runs, because it may arrive after the window has begun closing. Page commands are refused until
 * the run posts ID_WALL_READY, which sets ready_ and shows the start page.
 */
#include "view/reelboard_view.h"

#include <algorithm>
#include <chrono>

#include "library/library_run.h"
#include "library/retry_requests.h"
#include "pages/detail_page.h"
#include "pages/search_page.h"
#include "stored/stored_text.h"
#include "stored_texts.h"

namespace {

constexpr std::u16string_view kPlaceholder = u"about:<center>搜索目录中，请稍等。。。";

void WriteRetriedDetailPage(MovieLibrary& library, MovieRecord& record) {
  WriteDetailPage(library.collection, record, u"", false);
}

}  // namespace

ReelboardView::ReelboardView(BrowserHost& host, WorkingFolder workingFolder)
    : host_(host), library_(std::move(workingFolder)) {
  library_.view = this;
  library_.writeDetailPage = WriteRetriedDetailPage;
}

ReelboardView::~ReelboardView() {
  // Without the shutdown sequence the workers still have to be told.
  library_.stopRequested = true;
}

void ReelboardView::OnInitialUpdate() {
  // Checking whether the run thread has started makes repeated calls do nothing, so the library
  // runs at most once.
  if (library_.runThread.started()) return;
  host_.ShowStatusText(u"搜索目录");
  library_.runThread.Start([this] { RunLibrary(library_); });
  host_.ShowStatusText(u"搜索目录完成");
  host_.Navigate2(std::u16string(kPlaceholder));
}

void ReelboardView::OnWindowCommand(int command) {
  if (shutDown_) return;
  if (command == ID_WALL_READY) OnWallReady();
  if (command == ID_WALL_REFRESH) OnWallRefresh();
}

void ReelboardView::OnWallReady() {
  ready_ = true;
  host_.Navigate2(StartAddress());
}

std::u16string ReelboardView::StartAddress() const {
  std::u16string address = DecodeStoredBytes(stored_text::StartAddress);
  // A page's name alone means that page of the working folder.
  if (!address.starts_with(u'/') && address.find(u':') == std::u16string::npos)
    address = library_.collection.workingFolder.File(address);
  return address;
}

void ReelboardView::OnWallRefresh() {
  // The user looking at the window is not disturbed; the detail and search
  // pages are never reloaded by it.
  if (!inBackground_) return;
  // The search starts at the second unit, so the wall's name at the very start of an address does
  // not count.
  if (host_.CurrentAddress().find(kWallPageName, 1) != std::u16string::npos)
    host_.Reload();
}

void ReelboardView::OnActivationChanged(bool active) { inBackground_ = !active; }

bool ReelboardView::ExtCommand(int number, std::u16string text) {
  if (!ready_) return false;
  MovieCollection& movies = library_.collection;
  switch (number) {
    case 1: ShowPage(ShowDetail(movies, text, false)); break;
    case 2: Play(text); break;
    case 3: Search(std::move(text)); break;
    case 4: ShowPage(ShowDetail(movies, text, true)); break;
    case 5: Save(text); break;
    case 6: OpenWithShell(movies, text, showInFileManager); break;
    case 7: RequestRetry(library_, text); break;
    default: break;
  }
  return true;
}

void ReelboardView::Play(const std::u16string& text) {
  MovieCollection& movies = library_.collection;
  if (!text.empty()) {
    OpenWithShell(movies, text, openFile);
    return;
  }
  const std::u16string picked = PickRandomMovie(movies);
  if (picked.empty()) return;
  OpenWithShell(movies, picked, openFile);
  ShowPage(ShowDetail(movies, picked, false));
}

void ReelboardView::Search(std::u16string text) {
  std::erase_if(text, [](char16_t unit) { return unit == u'\'' || unit == u'"'; });
  // Quotes are dropped first, so a text made only of quotes shows the wall, written anew, just as
  // an empty text does.
  if (text.empty())
    ShowPage(WriteWall(library_).path);
  else
    ShowPage(WriteSearchPage(library_.collection, text));
}

void ReelboardView::Save(const std::u16string& text) {
  const SaveResult saved = SaveEditedInfo(library_.collection, text);
  // The page is shown even when the info file was not written; the failure goes only to the status
  // line.
  if (saved.outcome == SaveOutcome::kNotWritten)
    ShowStatus(u"保存失败，无法写入信息文件:" + saved.movie->fileTitle);
  ShowPage(saved.page);
}

void ReelboardView::ShowPage(const std::u16string& address) {
  if (!address.empty()) host_.Navigate(address);
}

bool ReelboardView::ShutDown() {
  shutDown_ = true;
  return ::ShutDown(library_);
}

void ReelboardView::ShowStatus(std::u16string_view text) {
  {
    std::lock_guard<std::mutex> guard(statusMutex_);
    latestStatus_.assign(text);
    // When a call is already posted, it will show this newest text, so no second post is made:
    // three texts before the UI thread runs give one post, which shows the third.
    if (statusPosted_) return;
    statusPosted_ = true;
  }
  host_.PostToUiThread([this] { ShowLatestStatus(); });
}

void ReelboardView::ShowLatestStatus() {
  std::u16string text;
  {
    std::lock_guard<std::mutex> guard(statusMutex_);
    // Clearing the flag under the lock lets the next ShowStatus post again.
    text.swap(latestStatus_);
    statusPosted_ = false;
  }
  host_.ShowStatusText(text);
}

void ReelboardView::PostCommand(int command) {
  host_.PostToUiThread([this, command] { OnWindowCommand(command); });
}

void ReelboardView::OfferFolderList(const std::u16string& fullPath) {
  // The user edits the new list; it takes effect at the next start.
  host_.PostToUiThread([this, fullPath] { openFile(fullPath); });
}

std::u16string ReelboardView::CurrentAddress() { return host_.CurrentAddress(); }

void ReelboardView::Navigate(const std::u16string& address) {
  host_.PostToUiThread([this, address] {
    // The check happens when the work runs, not when it is posted, since the window may close in
    // between.
    if (!shutDown_) host_.Navigate2(address);
  });
}
