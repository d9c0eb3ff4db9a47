/*
 * Converts file names between native bytes and the program's wide texts, and joins paths or takes
 * a native path's folder. Decoding escapes invalid bytes and encoding writes lone surrogates back
 * as raw bytes, so a name survives the round trip.
 */
#include "platform/path_encoding.h"

#include "platform/utf8.h"

namespace platform {

void AppendPathFromNative(std::u16string& out, std::string_view bytes) {
  AppendDecodedUtf8(out, bytes, InvalidBytes::kEscape);
}

std::u16string PathFromNative(std::string_view bytes) {
  std::u16string path;
  AppendPathFromNative(path, bytes);
  return path;
}

std::string NativeFromPath(std::u16string_view path) {
  std::string bytes;
  AppendEncodedUtf8(bytes, path, LoneSurrogates::kRawByte);
  return bytes;
}

// An empty folder also gets the separator: folder "" with name "a" gives "/a".
void AssignJoinedPath(std::u16string& out, std::u16string_view folder,
                      std::u16string_view name) {
  out.assign(folder);
  if (out.empty() || out.back() != kSeparator) out += kSeparator;
  out.append(name);
}

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
  std::u16string joined;
  joined.reserve(folder.size() + 1 + name.size());
  AssignJoinedPath(joined, folder, name);
  return joined;
}

// "a/b" gives "a", "/a" gives "/" because the slash sits at 0, and "a" gives ".".
std::string NativeFolderOf(const std::string& nativePath) {
  const size_t slash = nativePath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : nativePath.substr(0, slash);
}

}  // namespace platform
