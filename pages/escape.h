// The escapes by which outside texts (file names, page fields, the update
// notice) reach page markup. Every record text placed into a page goes
// through EscapeHtml as its last step.
#ifndef REELBOARD_PAGES_ESCAPE_H_
#define REELBOARD_PAGES_ESCAPE_H_

#include <string>
#include <string_view>

#include "platform/text.h"

// & < > " ' become character references; nothing else changes.
std::u16string EscapeHtml(std::u16string_view text);
void AppendEscapedHtml(std::u16string& out, std::u16string_view text);
// The same, appended as UTF-8 the way pages are written (a surrogate
// without its partner becomes U+FFFD).
void AppendEscapedHtmlUtf8(std::string& out, std::u16string_view text);

// A format argument that is escaped by EscapeHtml as it is placed.
inline platform::FormatArg Html(std::u16string_view text) {
  return platform::FormatArg(text, &AppendEscapedHtml);
}

// Doubles every backslash.
std::u16string EscapeBackslashes(std::u16string_view text);

// Makes a text safe between the double quotes of a script string: doubles
// backslashes, and escapes double quotes, line breaks, U+2028, U+2029 and
// lone surrogates (the escaped bytes of file names that are not UTF-8), so
// the script hands the exact text back to the program.
std::u16string EscapeScriptString(std::u16string_view text);

#endif  // REELBOARD_PAGES_ESCAPE_H_
