// window.external for the pages. A script put into every page before its
// own defines external.ExtCommand(number, text), which posts the command
// to the window's message channel and returns a promise of the command's
// result. The pages ignore the result, so a promise serves them as well as
// an answer given at once would.
//
// The text travels as hexadecimal UTF-16 code units: file names that are
// not valid UTF-8 hold lone surrogates (see platform/path_encoding.h), which
// a text passed as a JavaScript string would lose on the way out.
//
// The same script asks once more for a picture that failed to load from a
// file:// address holding a byte that is not UTF-8 (WebKit reads those
// addresses as UTF-8), at kPictureScheme:PATH, which the window answers.
#ifndef REELBOARD_DESKTOP_SCRIPT_BRIDGE_H_
#define REELBOARD_DESKTOP_SCRIPT_BRIDGE_H_

#include <optional>
#include <string>
#include <string_view>

#include "view/page_command.h"

// The name of the message channel, window.webkit.messageHandlers.NAME.
inline constexpr char kBridgeChannel[] = "reelboard";

// The window's own address for the collection's pictures.
inline constexpr char kPictureScheme[] = "reelboard-picture";

// The script put into every page before its own.
std::string ExternalScript();

// The command in a message the script posted: "NUMBER TEXT-UNITS" (see
// view/page_command.h). Nothing when the message has another form.
std::optional<PageCommand> ParseBridgeMessage(std::string_view message);

#endif  // REELBOARD_DESKTOP_SCRIPT_BRIDGE_H_
