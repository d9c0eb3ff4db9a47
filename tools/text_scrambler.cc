#include "tools/text_scrambler.h"

#include "stored/stored_text_key.h"

std::string ScrambleUnits(std::u16string_view units) {
  using stored_text_key::kDigitBase;
  using stored_text_key::kShiftPairs;
  std::string stored;
  stored.reserve(units.size() * 3);
  for (size_t i = 0; i < units.size(); ++i) {
    // The top bits go to the first digit, the middle ones to the second and
    // the rest to the third, so the shifted digits never overlap.
    const auto [first, second] = kShiftPairs[i % kShiftPairs.size()];
    const unsigned unit = units[i];
    const unsigned rest = unit & ((1u << first) - 1);
    const unsigned digits[3] = {unit >> first, rest >> second,
                                rest & ((1u << second) - 1)};
    for (const unsigned digit : digits)
      stored += static_cast<char>(kDigitBase + digit);
  }
  return stored;
}
