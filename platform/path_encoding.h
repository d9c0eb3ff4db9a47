// File names are bytes on Linux. Inside the program they are wide texts:
// valid UTF-8 decodes normally, and every other byte b maps to the lone
// surrogate U+DC00 + b, so that any name converts back to the same bytes.
#ifndef REELBOARD_PLATFORM_PATH_ENCODING_H_
#define REELBOARD_PLATFORM_PATH_ENCODING_H_

#include <string>
#include <string_view>

namespace platform {

std::u16string PathFromNative(std::string_view bytes);
void AppendPathFromNative(std::u16string& out, std::string_view bytes);
std::string NativeFromPath(std::u16string_view path);

// Joins a folder and a name with the separator; a folder that already ends
// in the separator (the root) gets none added.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);
// The same into `out`, reusing its storage.
void AssignJoinedPath(std::u16string& out, std::u16string_view folder,
                      std::u16string_view name);

constexpr char16_t kSeparator = u'/';

// The folder part of a native path: "." for a bare name, "/" for the root.
std::string NativeFolderOf(const std::string& nativePath);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_PATH_ENCODING_H_
