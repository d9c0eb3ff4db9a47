// The script the shell puts into every page it serves, which makes a
// browser tab the view's window: it offers the page commands as
// window.external.ExtCommand(number, text), shows the status line at the
// bottom, follows the window's navigations, and reports which page the
// tab shows and whether it is in the background.
#ifndef REELBOARD_SHELL_TAB_SCRIPT_H_
#define REELBOARD_SHELL_TAB_SCRIPT_H_

#include <cstdint>
#include <string>
#include <string_view>

// `page` with the tab's script first in its head (first of all when it has
// none). `navigationSerial` is the window's last navigation when the page
// was read, which the tab then needs not follow.
std::string PageWithTabScript(std::string_view page, uint64_t navigationSerial);

// The placeholder's markup as a page of its own, with the script.
std::string PlaceholderPage(std::u16string_view markup, uint64_t navigationSerial);

#endif  // REELBOARD_SHELL_TAB_SCRIPT_H_
