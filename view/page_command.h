// A page's ExtCommand(number, text) as a host's script sends it: the number
// in decimal, a separator, then the text as UTF-16 code units, four
// hexadecimal digits each, so that any text arrives exactly, lone
// surrogates (names that are not UTF-8) included.
#ifndef REELBOARD_VIEW_PAGE_COMMAND_H_
#define REELBOARD_VIEW_PAGE_COMMAND_H_

#include <optional>
#include <string>
#include <string_view>

struct PageCommand {
  int number = 0;
  std::u16string text;
  bool operator==(const PageCommand&) const = default;
};

// The command in `message`, whose number ends at the first `separator`;
// nothing when the message has another form.
std::optional<PageCommand> ParseCommandMessage(std::string_view message, char separator);

#endif  // REELBOARD_VIEW_PAGE_COMMAND_H_
