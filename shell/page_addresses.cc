/*
 * Both methods walk the same kShownPageNames list, pairing a page's file in the folder with "/"
 * followed by its name in UTF-8. ServedPath's result therefore maps back through PageFile to the
 * same file.
 */
#include "shell/page_addresses.h"

#include "pages/shown_pages.h"
#include "platform/text.h"

std::optional<std::string> PageAddresses::ServedPath(std::u16string_view address) const {
  for (const std::u16string_view name : kShownPageNames)
    if (address == folder_.File(name)) return "/" + platform::ToUtf8(name);
  return std::nullopt;
}

std::optional<std::u16string> PageAddresses::PageFile(std::string_view path) const {
  for (const std::u16string_view name : kShownPageNames)
    if (path == "/" + platform::ToUtf8(name)) return folder_.File(name);
  return std::nullopt;
}
