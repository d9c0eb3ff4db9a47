#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <wchar.h>

namespace platform {

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

int TerminalColumns(std::FILE* stream) {
  winsize size{};
  if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    return size.ws_col;
  return 80;
}

std::u16string FitToColumns(std::u16string_view text, int columns) {
  std::u16string fitted;
  int used = 0;
  for (const char16_t unit : text) {
    if (unit < 0x20 || unit == 0x7F || unit == 0xFEFF) continue;
    const int width = (unit >= 0xD800 && unit <= 0xDFFF) ? 1 : wcwidth(unit);
    if (width < 0) continue;
    if (used + width > columns) break;
    used += width;
    fitted += unit;
  }
  return fitted;
}

}  // namespace platform
