#include "app/batch_view.h"

#include "platform/path_encoding.h"
#include "platform/terminal.h"
#include "platform/text.h"

BatchView::BatchView(std::FILE* status, std::FILE* output,
                     const RunProgress& progress)
    : status_(status),
      output_(output),
      progress_(progress),
      terminal_(platform::IsTerminal(status)) {}

BatchView::~BatchView() { Finish(); }

void BatchView::Finish() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (lineOpen_) std::fputs("\n", status_);
  lineOpen_ = false;
}

std::u16string BatchView::CountsText() const {
  return platform::FormatText(
      u"[信息 %d/%d  海报 %d/%d] ",
      {progress_.moviesFetched.load(), progress_.moviesToFetch.load(),
       progress_.postersDone.load(), progress_.postersQueued.load()});
}

void BatchView::ShowStatus(std::u16string_view text) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (terminal_) {
    const std::u16string line = platform::FitToColumns(
        CountsText() + std::u16string(text), platform::TerminalColumns(status_) - 1);
    std::fputs(("\r\033[K" + platform::ToUtf8(line)).c_str(), status_);
    lineOpen_ = true;
  } else {
    std::fputs((platform::ToUtf8(platform::FitToColumns(text, INT32_MAX)) + "\n").c_str(),
               status_);
  }
  std::fflush(status_);
}

void BatchView::OfferFolderList(const std::u16string& fullPath) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (lineOpen_) std::fputs("\n", status_);
  lineOpen_ = false;
  std::fputs((platform::NativeFromPath(fullPath) + "\n").c_str(), output_);
  std::fflush(output_);
}
