// The stored form of a text, as the program's decoder reads it back: three
// characters of the 64-character run per 16-bit unit.
#ifndef REELBOARD_TOOLS_TEXT_SCRAMBLER_H_
#define REELBOARD_TOOLS_TEXT_SCRAMBLER_H_

#include <string>
#include <string_view>

std::string ScrambleUnits(std::u16string_view units);

#endif  // REELBOARD_TOOLS_TEXT_SCRAMBLER_H_
