// The key of the stored texts: the lowest code of the 64 printable codes a
// stored text is written in, and the six pairs of left shifts by which three
// stored characters make one 16-bit unit. The build's scrambler and the
// program's decoder share it, so they cannot disagree.
#ifndef REELBOARD_STORED_STORED_TEXT_KEY_H_
#define REELBOARD_STORED_STORED_TEXT_KEY_H_

#include <array>
#include <utility>

namespace stored_text_key {

constexpr unsigned char kDigitBase = 0x30;  // '0' .. 'o'

// Every pair (a, b) has a >= 10, a - b <= 6 and b <= 6, so that three
// 6-bit digits can express any 16-bit unit.
constexpr std::array<std::pair<int, int>, 6> kShiftPairs = {{
    {10, 4}, {11, 5}, {12, 6}, {10, 5}, {11, 6}, {10, 6},
}};

}  // namespace stored_text_key

#endif  // REELBOARD_STORED_STORED_TEXT_KEY_H_
