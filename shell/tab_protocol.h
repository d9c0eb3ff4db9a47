// What the shell's server and the script in every page it serves agree on:
// the shell's own paths, the header of the script's requests, and the
// bodies of those requests.
#ifndef REELBOARD_SHELL_TAB_PROTOCOL_H_
#define REELBOARD_SHELL_TAB_PROTOCOL_H_

#include <optional>
#include <string>
#include <string_view>

#include "view/page_command.h"

namespace tab_protocol {

// None ends in ".jpg", so no picture path is ever taken for one of them.
inline constexpr char kCommandPath[] = "/.reelboard/command";
inline constexpr char kTabPath[] = "/.reelboard/tab";
inline constexpr char kEventsPath[] = "/.reelboard/events";
inline constexpr char kPlaceholderPath[] = "/.reelboard/placeholder";

// Sent with every request the script posts. A form of another site cannot
// send a header of its own, and a script of another site may do so only
// after asking the server, which never allows it.
inline constexpr char kScriptHeader[] = "X-Reelboard";

// A page's ExtCommand(number, text): "NUMBER\n" and the text's code units
// (see view/page_command.h).
std::optional<PageCommand> ParsePageCommand(std::string_view body);

// What a tab says of itself: "active\nPATH" or "background\nPATH", PATH
// being the page it shows.
struct TabReport {
  bool active = true;
  std::string path;
};
std::optional<TabReport> ParseTabReport(std::string_view body);

// `text` as a JSON string, quotes included, in ASCII: every unit outside
// printable ASCII as a \u escape, so lone surrogates survive too.
void AppendJsonString(std::string& out, std::u16string_view text);

}  // namespace tab_protocol

#endif  // REELBOARD_SHELL_TAB_PROTOCOL_H_
