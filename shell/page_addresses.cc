#include "shell/page_addresses.h"

#include <array>

#include "pages/detail_page.h"
#include "pages/search_page.h"
#include "pages/wall_page.h"
#include "platform/text.h"

namespace {

constexpr std::array<std::u16string_view, 3> kPageNames = {
    kWallPageName, kDetailPageName, kFilteredWallPageName};

}  // namespace

std::optional<std::string> PageAddresses::ServedPath(std::u16string_view address) const {
  for (const std::u16string_view name : kPageNames)
    if (address == folder_.File(name)) return "/" + platform::ToUtf8(name);
  return std::nullopt;
}

std::optional<std::u16string> PageAddresses::PageFile(std::string_view path) const {
  for (const std::u16string_view name : kPageNames)
    if (path == "/" + platform::ToUtf8(name)) return folder_.File(name);
  return std::nullopt;
}
