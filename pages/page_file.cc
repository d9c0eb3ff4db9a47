/*
 * Streams a UTF-16 page into an AtomicFileWriter as UTF-8, and records in ok_ whether every step
 * succeeded, so Commit can report a failure with an empty path.
 */
#include "pages/page_file.h"

#include "platform/files.h"
#include "platform/utf8.h"

std::u16string WritePageFile(const std::u16string& path,
                             std::u16string_view text) {
  PageFileWriter writer(path);
  writer.Append(text);
  return writer.Commit();
}

PageFileWriter::PageFileWriter(std::u16string path)
    : path_(std::move(path)), ok_(file_.Open(path_)) {}

void PageFileWriter::Append(std::u16string_view piece) {
  encoded_.clear();
  platform::AppendEncodedUtf8(encoded_, piece, platform::LoneSurrogates::kReplace);
  // Once a step has failed, && skips every later write.
  ok_ = ok_ && file_.Append(encoded_);
}

void PageFileWriter::AppendUtf8(std::string_view piece) {
  ok_ = ok_ && file_.Append(piece);
}

std::u16string PageFileWriter::Commit() {
  if (!ok_ || !file_.Commit()) return {};
  return path_;
}
