#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <wchar.h>

#include <array>
#include <cstdint>

#include "platform/utf8.h"

namespace platform {

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

int TerminalColumns(std::FILE* stream) {
  winsize size{};
  if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    return size.ws_col;
  return 80;
}

namespace {

// The cells each code unit takes, -1 for units never shown: a run reports
// tens of thousands of texts, and the library call per character is what
// made that slow.
const std::array<int8_t, 0x10000>& CellWidths() {
  static const std::array<int8_t, 0x10000> widths = [] {
    std::array<int8_t, 0x10000> table;
    for (uint32_t unit = 0; unit < table.size(); ++unit) {
      if (unit < 0x20 || unit == 0x7F || unit == 0xFEFF)
        table[unit] = -1;
      else if (unit >= 0xD800 && unit <= 0xDFFF)
        table[unit] = 1;
      else
        table[unit] = static_cast<int8_t>(wcwidth(static_cast<wchar_t>(unit)));
    }
    return table;
  }();
  return widths;
}

}  // namespace

void AppendShownText(std::string& utf8, std::u16string_view text) {
  const std::array<int8_t, 0x10000>& widths = CellWidths();
  AppendUtf8Through(utf8, text, [&widths](char16_t unit, char* next) {
    return widths[unit] < 0 ? next : nullptr;
  });
}

std::u16string FitToColumns(std::u16string_view text, int columns) {
  const std::array<int8_t, 0x10000>& widths = CellWidths();
  std::u16string fitted;
  int used = 0;
  for (const char16_t unit : text) {
    const int width = widths[unit];
    if (width < 0) continue;
    if (used + width > columns) break;
    used += width;
    fitted += unit;
  }
  return fitted;
}

}  // namespace platform
