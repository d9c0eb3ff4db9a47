// Wide-text helpers shared by every module. Texts are UTF-16 code units, and
// every length and position counts code units.
#ifndef REELBOARD_PLATFORM_TEXT_H_
#define REELBOARD_PLATFORM_TEXT_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Case mapping and white space follow the C library's wide-character rules
// under the C.UTF-8 locale, one code unit at a time.
char16_t ToLowerUnit(char16_t unit);
char16_t ToUpperUnit(char16_t unit);
void ToLowerInPlace(std::u16string& text);
std::u16string ToLower(std::u16string_view text);
bool IsSpace(char16_t unit);
bool IsAlphaNumeric(char16_t unit);

// Strips white space from the end, then from the start.
std::u16string_view TrimSpace(std::u16string_view text);

// Protocol texts (HTTP headers, host names) go by the ASCII rules.
std::string ToLowerAscii(std::string_view text);
// Strips spaces and tabs from both ends.
std::string_view TrimAsciiSpace(std::string_view text);

bool Contains(std::u16string_view text, std::u16string_view part);

// Replaces every occurrence of `from` (non-empty) in one left-to-right pass.
void ReplaceAll(std::u16string& text, std::u16string_view from,
                std::u16string_view to);
void RemoveAll(std::u16string& text, std::u16string_view part);

// Splits at every `delimiter`. An empty piece between two delimiters
// survives; a delimiter at position 0 and a trailing empty piece give none.
std::vector<std::u16string> SplitText(std::u16string_view text,
                                      char16_t delimiter);

// Replaces every `ch` in `text` by a space and returns how many it replaced;
// a space as `ch` changes nothing.
int ReplaceCharWithSpace(std::u16string& text, char16_t ch);

// Whether text[i] is a surrogate without its partner, as the escaped bytes
// of a file name that is not UTF-8 are.
inline bool IsLoneSurrogate(std::u16string_view text, size_t i) {
  const auto high = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  const auto low = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  if (high(text[i])) return i + 1 == text.size() || !low(text[i + 1]);
  if (low(text[i])) return i == 0 || !high(text[i - 1]);
  return false;
}

// Appends a text to a page in some escaped form.
using TextAppender = void (*)(std::u16string& out, std::u16string_view text);

// One argument of FormatText: a wide text for %s (optionally escaped on the
// way in, which saves a temporary copy per value) or a number for %d.
class FormatArg {
 public:
  FormatArg(std::u16string_view text) : text_(text), isNumber_(false) {}
  FormatArg(const std::u16string& text) : text_(text), isNumber_(false) {}
  FormatArg(const char16_t* text) : text_(text), isNumber_(false) {}
  FormatArg(int32_t number) : number_(number), isNumber_(true) {}
  FormatArg(std::u16string_view text, TextAppender append)
      : text_(text), isNumber_(false), append_(append) {}

  void AppendTo(std::u16string& out, char conversion) const;

 private:
  std::u16string_view text_;
  int32_t number_ = 0;
  bool isNumber_;
  TextAppender append_ = nullptr;
};

// printf-style formatting of wide texts: %s takes a text, %d a number and %%
// gives a percent sign. A conversion without its argument gives nothing; any
// other character after % is copied as it stands.
void AppendFormatted(std::u16string& out, std::u16string_view format,
                     std::initializer_list<FormatArg> args);
std::u16string FormatText(std::u16string_view format,
                          std::initializer_list<FormatArg> args);

std::u16string DecimalText(int64_t number);

// Plain UTF-8 for texts the program itself owns (messages, tests). File names
// go through path_encoding.h instead.
std::u16string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u16string_view text);

// UTF-16LE bytes as code units, taken as they are. An odd last byte becomes
// the low byte of a last unit.
std::u16string FromUtf16Le(std::string_view bytes);
std::string ToUtf16Le(std::u16string_view text);

// Cuts the text at its first U+0000, if any.
void CutAtFirstNul(std::u16string& text);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_TEXT_H_
