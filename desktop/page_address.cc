#include "desktop/page_address.h"

#include <glib.h>

#include "pages/shown_pages.h"
#include "platform/path_encoding.h"

std::string FileUriOf(const std::u16string& path) {
  const std::string native = platform::NativeFromPath(path);
  g_autofree char* uri = g_filename_to_uri(native.c_str(), nullptr, nullptr);
  return uri ? std::string(uri) : std::string();
}

std::optional<std::u16string> PathOfFileUri(std::string_view uri) {
  // The fragment is cut first, so a page address with an anchor still maps to its file.
  const std::string document(uri.substr(0, uri.find('#')));
  // A query makes no sense for a file and would be taken for part of its
  // name.
  if (document.find('?') != std::string::npos) return std::nullopt;
  g_autofree char* host = nullptr;
  g_autofree char* native =
      g_filename_from_uri(document.c_str(), &host, nullptr);
  if (native == nullptr) return std::nullopt;
  // A host other than localhost names a file on another machine, so it is refused.
  if (host != nullptr && g_ascii_strcasecmp(host, "localhost") != 0)
    return std::nullopt;
  return platform::PathFromNative(native);
}

bool IsOwnPage(const WorkingFolder& folder, std::string_view uri) {
  const std::optional<std::u16string> path = PathOfFileUri(uri);
  if (!path) return false;
  for (const std::u16string_view page : kShownPageNames)
    if (*path == folder.File(page)) return true;
  return false;
}
