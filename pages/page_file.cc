#include "pages/page_file.h"

#include "platform/files.h"
#include "platform/text.h"

std::string EncodeUtf8(std::u16string_view text) {
  return platform::ToUtf8(text);
}

std::u16string WritePageFile(const std::u16string& name,
                             std::u16string_view text) {
  if (!platform::WriteFileAtomically(name, EncodeUtf8(text))) return {};
  return platform::FullPath(name);
}
