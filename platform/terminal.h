// What a batch run needs to know about the terminal it reports on.
#ifndef REELBOARD_PLATFORM_TERMINAL_H_
#define REELBOARD_PLATFORM_TERMINAL_H_

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

bool IsTerminal(std::FILE* stream);

// Columns of the terminal behind `stream`; 80 when it does not say.
int TerminalColumns(std::FILE* stream);

// The text cut to at most `columns` terminal cells (wide characters take
// two); control characters and byte-order marks are dropped.
std::u16string FitToColumns(std::u16string_view text, int columns);

// Appends the text as a log line shows it, in UTF-8: every unit that
// FitToColumns drops left out, nothing cut.
void AppendShownText(std::string& utf8, std::u16string_view text);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_TERMINAL_H_
