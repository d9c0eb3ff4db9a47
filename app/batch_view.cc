/*
 * Writes a run's status texts to a stream from a writer thread of its own, so callers only append
 * to buffers shared under one mutex. On a terminal ShowStatus keeps just the latest text, which
 * the writer redraws in place every 100 ms with the run's counts in front; elsewhere each text
 * becomes a line in a buffer that the writer drains, or the caller drains once it passes 64 KiB.
 * Finish stops the writer, writes what waits and closes the open line, and later texts are
 * dropped.
 */
#include "app/batch_view.h"

#include <chrono>

#include "platform/path_encoding.h"
#include "platform/terminal.h"
#include "platform/text.h"

namespace {

// How often waiting texts reach the stream: often enough to look live.
constexpr std::chrono::milliseconds kWriteInterval{100};
// Lines waiting for a log are written at once beyond this many bytes.
constexpr size_t kMostWaitingBytes = 64 * 1024;

}  // namespace

BatchView::BatchView(std::FILE* status, std::FILE* output,
                     const RunProgress& progress)
    : status_(status),
      output_(output),
      progress_(progress),
      terminal_(platform::IsTerminal(status)),
      writer_([this] { WriteNowAndThen(); }) {}

BatchView::~BatchView() { Finish(); }

void BatchView::Finish() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (finished_) return;
    finished_ = true;
  }
  finishing_.notify_all();
  // The lock is released before joining because the writer needs it to wake and see finished_;
  // joining while holding it would deadlock.
  writer_.join();
  std::lock_guard<std::mutex> guard(mutex_);
  WriteWaiting();
  if (lineOpen_) std::fputs("\n", status_);
  lineOpen_ = false;
  std::fflush(status_);
}

std::u16string BatchView::CountsText() const {
  return platform::FormatText(
      u"[信息 %d/%d  海报 %d/%d] ",
      {progress_.moviesFetched.load(), progress_.moviesToFetch.load(),
       progress_.postersDone.load(), progress_.postersQueued.load()});
}

void BatchView::ShowStatus(std::u16string_view text) {
  if (terminal_) {
    std::lock_guard<std::mutex> guard(mutex_);
    latest_ = text;
    latestWaiting_ = !finished_;
    return;
  }
  // Made before the lock is taken: ten poster workers report at once.
  std::string line;
  platform::AppendShownText(line, text);
  line += '\n';
  std::lock_guard<std::mutex> guard(mutex_);
  if (finished_) return;
  lines_ += line;
  if (lines_.size() > kMostWaitingBytes) WriteWaiting();
}

void BatchView::WriteWaiting() {
  if (latestWaiting_) {
    const std::u16string line = platform::FitToColumns(
        CountsText() + latest_, platform::TerminalColumns(status_) - 1);
    // \r goes back to the line's start and \033[K erases to its end, so a shorter text leaves no
    // tail of the one before.
    std::fputs(("\r\033[K" + platform::ToUtf8(line)).c_str(), status_);
    lineOpen_ = true;
    latestWaiting_ = false;
  }
  if (!lines_.empty()) {
    std::fputs(lines_.c_str(), status_);
    lines_.clear();
  }
  std::fflush(status_);
}

void BatchView::WriteNowAndThen() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!finished_) {
    finishing_.wait_for(lock, kWriteInterval);
    if (!finished_) WriteWaiting();
  }
}

void BatchView::OfferFolderList(const std::u16string& fullPath) {
  std::lock_guard<std::mutex> guard(mutex_);
  WriteWaiting();
  if (lineOpen_) std::fputs("\n", status_);
  lineOpen_ = false;
  std::fflush(status_);
  std::fputs((platform::NativeFromPath(fullPath) + "\n").c_str(), output_);
  std::fflush(output_);
}
