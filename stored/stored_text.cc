/*
 * Turns stored strings back into UTF-16 text with the key shared through stored_text_key.h; the
 * byte form decodes the wide form first and then splits each unit.
 */
#include "stored/stored_text.h"

#include "stored/stored_text_key.h"

std::u16string DecodeStoredText(std::string_view stored) {
  using stored_text_key::kDigitBase;
  using stored_text_key::kShiftPairs;
  const size_t unitCount = stored.size() / 3;
  std::u16string units;
  units.reserve(unitCount);
  for (size_t i = 0; i < unitCount; ++i) {
    // Each stored character minus kDigitBase is one digit. Unit i uses the shift pair at i modulo
    // the number of pairs, ORs its three shifted digits, and cuts the result to 16 bits.
    const auto digit = [&](size_t k) {
      return static_cast<unsigned>(static_cast<unsigned char>(stored[3 * i + k]) -
                                   kDigitBase);
    };
    const auto [first, second] = kShiftPairs[i % kShiftPairs.size()];
    const char16_t unit = static_cast<char16_t>(
        ((digit(0) << first) | (digit(1) << second) | digit(2)) & 0xFFFF);
    if (unit == 0) break;
    units += unit;
  }
  return units;
}

std::u16string DecodeStoredBytes(std::string_view stored) {
  const std::u16string units = DecodeStoredText(stored);
  std::u16string text;
  text.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    const char16_t high = unit >> 8;
    const char16_t low = unit & 0xFF;
    // Each unit gives its high byte and then its low byte as characters; a zero byte ends the
    // text, even in the middle of a unit.
    if (high == 0) break;
    text += high;
    if (low == 0) break;
    text += low;
  }
  return text;
}
