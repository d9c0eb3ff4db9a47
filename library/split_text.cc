/*
 * Cuts a UTF-16 text at one delimiter unit into owned pieces.
 */
#include "library/split_text.h"

std::vector<std::u16string> SplitText(std::u16string_view text,
                                      char16_t delimiter) {
  std::vector<std::u16string> pieces;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != delimiter) continue;
    if (i > 0) pieces.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  // A trailing delimiter leaves start equal to the size, so no empty last piece is added; an empty
  // text gives no pieces.
  if (start < text.size()) pieces.emplace_back(text.substr(start));
  return pieces;
}
