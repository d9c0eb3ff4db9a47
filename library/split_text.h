#ifndef REELBOARD_LIBRARY_SPLIT_TEXT_H_
#define REELBOARD_LIBRARY_SPLIT_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

// Splits at every `delimiter`. An empty piece between two delimiters
// survives; a delimiter at position 0 and a trailing empty piece give none.
std::vector<std::u16string> SplitText(std::u16string_view text,
                                      char16_t delimiter);

#endif  // REELBOARD_LIBRARY_SPLIT_TEXT_H_
