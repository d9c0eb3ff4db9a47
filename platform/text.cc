/*
 * Wide-text helpers over UTF-16 code units. Case mapping and white-space tests use tables built
 * once from the C library under a private C.UTF-8 locale. The rest covers trimming, search-based
 * replace and split, a small printf-like formatter over FormatArg, decimal numbers, and UTF-8 and
 * UTF-16LE conversion. Each table is a function-local static, so the first call pays for 65,536
 * library calls and later calls only index an array.
 */
#include "platform/text.h"

#include <array>
#include <bit>
#include <bitset>
#include <cstring>

#include <locale.h>
#include <string.h>
#include <wctype.h>

#include "platform/unit_search.h"
#include "platform/utf8.h"

namespace platform {
namespace {

locale_t Utf8Locale() {
  // The locale object is the module's own, so the *_l calls do not depend on what setlocale set
  // for the process.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
  return locale;
}

}  // namespace

namespace {

// Case-mapping every code unit once; the library call per character is what
// made lower-casing long texts slow.
using CaseTable = std::array<char16_t, 0x10000>;

template <wint_t (*Map)(wint_t, locale_t)>
CaseTable MakeCaseTable() {
  CaseTable table;
  for (uint32_t unit = 0; unit < table.size(); ++unit) {
    const wint_t mapped = Map(unit, Utf8Locale());
    // A mapping outside the 16-bit range cannot fit in one unit, so such a unit maps to itself.
    table[unit] = mapped > 0xFFFF ? char16_t(unit) : char16_t(mapped);
  }
  return table;
}

const CaseTable& LowerCase() {
  static const CaseTable table = MakeCaseTable<towlower_l>();
  return table;
}

const CaseTable& UpperCase() {
  static const CaseTable table = MakeCaseTable<towupper_l>();
  return table;
}

}  // namespace

char16_t ToLowerUnit(char16_t unit) {
  // ASCII is mapped directly, so plain text never builds the table: 'A' (0x41) gives 'a' (0x61).
  if (unit < 0x80) return (unit >= 'A' && unit <= 'Z') ? unit + 32 : unit;
  return LowerCase()[unit];
}

char16_t ToUpperUnit(char16_t unit) {
  if (unit < 0x80) return (unit >= 'a' && unit <= 'z') ? unit - 32 : unit;
  return UpperCase()[unit];
}

void ToLowerInPlace(std::u16string& text) {
  // Synopses run to thousands of units: one look at the table per unit,
  // without a call.
  const CaseTable& lower = LowerCase();
  for (char16_t& unit : text) unit = lower[unit];
}

std::u16string ToLower(std::u16string_view text) {
  std::u16string lower(text);
  ToLowerInPlace(lower);
  return lower;
}

bool IsSpace(char16_t unit) {
  // The table holds one bit per code unit (8 KiB) and is built on the first call.
  static const std::bitset<0x10000> spaces = [] {
    std::bitset<0x10000> table;
    for (uint32_t u = 0; u < table.size(); ++u)
      table[u] = iswspace_l(u, Utf8Locale()) != 0;
    return table;
  }();
  return spaces[unit];
}

bool IsAlphaNumeric(char16_t unit) {
  return iswalnum_l(unit, Utf8Locale()) != 0;
}

std::u16string_view TrimSpace(std::u16string_view text) {
  size_t end = text.size();
  while (end > 0 && IsSpace(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsSpace(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string_view TrimAsciiSpace(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool Contains(std::u16string_view text, std::u16string_view part) {
  return part.empty() || FindText(text, part) != std::u16string_view::npos;
}

void ReplaceAll(std::u16string& text, std::u16string_view from,
                std::u16string_view to) {
  // An empty `from` would match at the same position again and again without advancing, so the
  // text is left as it is.
  if (from.empty()) return;
  size_t found = FindText(text, from);
  // When there is no match, the function returns before any copy is made.
  if (found == std::u16string::npos) return;
  std::u16string result;
  result.reserve(text.size());
  size_t copied = 0;
  while (found != std::u16string::npos) {
    result.append(text, copied, found - copied);
    result.append(to);
    copied = found + from.size();
    // The search resumes after the replaced match in the original text, so inserted text is never
    // rescanned and overlapping matches go left to right: "aaa" with "aa"→"b" gives "ba".
    found = FindText(text, from, copied);
  }
  result.append(text, copied, std::u16string::npos);
  text.swap(result);
}

void RemoveAll(std::u16string& text, std::u16string_view part) {
  ReplaceAll(text, part, {});
}

std::vector<std::u16string> SplitText(std::u16string_view text,
                                      char16_t delimiter) {
  std::vector<std::u16string> pieces;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != delimiter) continue;
    // Only a delimiter at position 0 skips its empty piece, so ",a,,b," gives {"a", "", "b"}.
    if (i > 0) pieces.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  if (start < text.size()) pieces.emplace_back(text.substr(start));
  return pieces;
}

int ReplaceCharWithSpace(std::u16string& text, char16_t ch) {
  if (ch == u' ') return 0;
  int replaced = 0;
  for (char16_t& unit : text) {
    if (unit != ch) continue;
    unit = u' ';
    ++replaced;
  }
  return replaced;
}

void FormatArg::AppendTo(std::u16string& out, char conversion) const {
  if (conversion == 'd') {
    // A conversion that does not match the argument's kind appends nothing, yet AppendFormatted
    // still uses that argument up.
    if (isNumber_) out += DecimalText(number_);
  } else if (!isNumber_) {
    if (append_ != nullptr)
      append_(out, text_);
    else
      out.append(text_);
  }
}

void AppendFormatted(std::u16string& out, std::u16string_view format,
                     std::initializer_list<FormatArg> args) {
  const FormatArg* next = args.begin();
  size_t copied = 0;
  for (size_t i = format.find(u'%'); i != std::u16string_view::npos;
       i = format.find(u'%', copied)) {
    out.append(format.substr(copied, i - copied));
    // A '%' as the last character is copied as a literal percent sign.
    if (i + 1 == format.size()) {
      out += u'%';
      copied = format.size();
      break;
    }
    const char16_t conversion = format[i + 1];
    if (conversion == u's' || conversion == u'd') {
      // Arguments are taken in order and extra ones are ignored: "%s has %d%%" with u"A" and 3
      // gives "A has 3%".
      if (next != args.end()) (next++)->AppendTo(out, char(conversion));
    } else if (conversion == u'%') {
      out += u'%';
    } else {
      // Any other pair, such as "%x", is copied unchanged.
      out.append(format.substr(i, 2));
    }
    copied = i + 2;
  }
  if (copied < format.size()) out.append(format.substr(copied));
}

std::u16string FormatText(std::u16string_view format,
                          std::initializer_list<FormatArg> args) {
  std::u16string out;
  out.reserve(format.size());
  AppendFormatted(out, format, args);
  return out;
}

std::u16string DecimalText(int64_t number) {
  char16_t digits[24];
  size_t used = 0;
  // Negating in unsigned arithmetic keeps INT64_MIN exact, since its magnitude 9223372036854775808
  // fits in uint64_t.
  uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number)
                                  : static_cast<uint64_t>(number);
  do {
    // Digits come out least significant first and are reversed below; at most 20 digits, which fit
    // the 24-unit buffer.
    digits[used++] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::u16string text;
  if (number < 0) text += u'-';
  while (used > 0) text += digits[--used];
  return text;
}

std::u16string FromUtf8(std::string_view utf8) {
  std::u16string text;
  AppendDecodedUtf8(text, utf8, InvalidBytes::kReplace);
  return text;
}

std::string ToUtf8(std::u16string_view text) {
  std::string bytes;
  AppendEncodedUtf8(bytes, text, LoneSurrogates::kReplace);
  return bytes;
}

std::u16string FromUtf16Le(std::string_view bytes) {
  // An odd byte count rounds up: 3 bytes give 2 units, and the last unit holds the third byte in
  // its low half with a zero high byte.
  std::u16string text((bytes.size() + 1) / 2, u'\0');
  if constexpr (std::endian::native == std::endian::little) {
    // On a little-endian host the bytes are already the units in memory order.
    std::memcpy(text.data(), bytes.data(), bytes.size());
  } else {
    for (size_t i = 0; i < bytes.size(); ++i) {
      const char16_t byte = static_cast<unsigned char>(bytes[i]);
      // Even-indexed bytes are low halves and odd-indexed bytes are high halves; the units start
      // at zero, so OR assembles them.
      text[i / 2] |= (i % 2 == 0) ? byte : static_cast<char16_t>(byte << 8);
    }
  }
  return text;
}

std::string ToUtf16Le(std::u16string_view text) {
  std::string bytes(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    // The low byte goes first: unit 0x20AC gives bytes 0xAC, 0x20.
    bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  return bytes;
}

void CutAtFirstNul(std::u16string& text) {
  const size_t nul = FindUnit(text, 0, u'\0');
  // Without a NUL the text stays as it is.
  if (nul != std::u16string::npos) text.resize(nul);
}

}  // namespace platform
