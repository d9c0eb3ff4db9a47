/*
 * SequenceLength is the one validator that both IsUtf8 and AppendDecodedUtf8 use, so the two agree
 * on which bytes are well-formed. Decoding turns each rejected byte into U+FFFD or an escape
 * surrogate. Encoding sizes the output once and hands each unit to PutUtf8.
 */
#include "platform/utf8.h"

#include <cstdint>

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at bytes[i], or 0 when the
// byte there does not start one (overlong forms, encoded surrogates and
// values above U+10FFFF are rejected).
size_t SequenceLength(std::string_view bytes, size_t i, uint32_t* value) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = at(i);
  const size_t left = bytes.size() - i;
  if (lead < 0x80) {
    *value = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    if (left < 2 || !IsContinuation(at(i + 1))) return 0;
    *value = ((lead & 0x1Fu) << 6) | (at(i + 1) & 0x3Fu);
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (left < 3 || !IsContinuation(at(i + 1)) || !IsContinuation(at(i + 2)))
      return 0;
    const uint32_t v = ((lead & 0x0Fu) << 12) | ((at(i + 1) & 0x3Fu) << 6) |
                       (at(i + 2) & 0x3Fu);
    // Three-byte forms below U+0800 are overlong, and D800..DFFF are surrogates: ED A0 80 gives
    // 0xD800 and is rejected. Leads C0 and C1 were left out above for the same overlong reason.
    if (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    *value = v;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (left < 4 || !IsContinuation(at(i + 1)) || !IsContinuation(at(i + 2)) ||
        !IsContinuation(at(i + 3)))
      return 0;
    const uint32_t v = ((lead & 0x07u) << 18) | ((at(i + 1) & 0x3Fu) << 12) |
                       ((at(i + 2) & 0x3Fu) << 6) | (at(i + 3) & 0x3Fu);
    // Four-byte forms below U+10000 are overlong. F4 followed by a byte of 90 or more goes past
    // U+10FFFF: F4 90 80 80 gives 0x110000.
    if (v < 0x10000 || v > 0x10FFFF) return 0;
    *value = v;
    return 4;
  }
  return 0;
}

// Whether bytes[i..] is the start of a well-formed sequence that the end of
// the bytes cut short.
bool IsCutSequence(std::string_view bytes, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(bytes[i]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // True only when fewer bytes remain than the lead calls for and every one of them is a
  // continuation byte. For example, text ending in E2 82 has a lead that needs 3 bytes, with only
  // 2 left.
  if (lead < 0xC2 || lead > 0xF4 || bytes.size() - i >= length) return false;
  for (size_t k = i + 1; k < bytes.size(); ++k)
    if (!IsContinuation(static_cast<unsigned char>(bytes[k]))) return false;
  return true;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    uint32_t value = 0;
    const size_t length = SequenceLength(bytes, i, &value);
    // The first byte that starts no sequence decides the result: the text passes only when that
    // byte begins a sequence cut short by the end.
    if (length == 0) return IsCutSequence(bytes, i);
    i += length;
  }
  return true;
}

void AppendDecodedUtf8(std::u16string& out, std::string_view bytes,
                       InvalidBytes rule) {
  out.reserve(out.size() + bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    uint32_t value = 0;
    const size_t length = SequenceLength(bytes, i, &value);
    if (length == 0) {
      // Bytes reaching here are always 0x80 or above, so escapes fall in U+DC80..U+DCFF. That is
      // exactly the range LoneSurrogates::kRawByte turns back into bytes.
      out += rule == InvalidBytes::kEscape ? char16_t(0xDC00 + lead)
                                           : kReplacement;
      ++i;
    } else if (value >= 0x10000) {
      // Splits the code point into a surrogate pair. For U+1F600, subtracting 0x10000 gives
      // 0xF600; its top ten bits give D83D and its low ten bits give DE00.
      value -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (value >> 10));
      out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
      i += length;
    } else {
      out += static_cast<char16_t>(value);
      i += length;
    }
  }
}

void AppendEncodedUtf8(std::string& out, std::u16string_view text,
                       LoneSurrogates rule) {
  // Sized for the worst case once and written through a pointer: pages run
  // to many megabytes.
  const size_t start = out.size();
  // A single unit needs at most 3 bytes, and a surrogate pair needs 4 bytes for two units, so 3
  // per unit is always enough. The final resize trims the string to what was written.
  out.resize(start + 3 * text.size());
  char* next = out.data() + start;
  for (size_t i = 0; i < text.size();) next = PutUtf8(next, text, i, rule);
  out.resize(static_cast<size_t>(next - out.data()));
}

}  // namespace platform
