#include "app/batch_view.h"

#include "platform/path_encoding.h"
#include "platform/text.h"

void BatchView::ShowStatus(std::u16string_view text) {
  const std::string line = platform::ToUtf8(text) + "\n";
  std::lock_guard<std::mutex> guard(mutex_);
  std::fputs(line.c_str(), status_);
  std::fflush(status_);
}

void BatchView::OfferFolderList(const std::u16string& fullPath) {
  const std::string line = platform::NativeFromPath(fullPath) + "\n";
  std::lock_guard<std::mutex> guard(mutex_);
  std::fputs(line.c_str(), output_);
  std::fflush(output_);
}
