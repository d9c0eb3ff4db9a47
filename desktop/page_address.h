// The window's addresses. The view names its pages by file path; the web
// view knows file:// URIs. Only the pages the program writes into the
// working folder are shown in the window and may send page commands: any
// other page, a downloaded one included, could make them do what it likes.
#ifndef REELBOARD_DESKTOP_PAGE_ADDRESS_H_
#define REELBOARD_DESKTOP_PAGE_ADDRESS_H_

#include <optional>
#include <string>
#include <string_view>

#include "collection/working_folder.h"

// The file:// URI of an absolute path; "" when there is none.
std::string FileUriOf(const std::u16string& path);

// The path a local file:// URI names, its fragment left aside; nothing for
// any other URI.
std::optional<std::u16string> PathOfFileUri(std::string_view uri);

// Whether `uri` shows one of the program's own pages of `folder`: the wall,
// the detail page or the search page.
bool IsOwnPage(const WorkingFolder& folder, std::string_view uri);

#endif  // REELBOARD_DESKTOP_PAGE_ADDRESS_H_
