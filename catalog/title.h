// The short title made from a video's file name: the tile caption until
// better information exists, the name in status texts, and what similar
// titles are compared by.
#ifndef REELBOARD_CATALOG_TITLE_H_
#define REELBOARD_CATALOG_TITLE_H_

#include <string>

std::u16string TitleFromFileName(std::u16string name);

// Replaces every `ch` in `text` by a space and returns how many it replaced;
// a space as `ch` changes nothing.
int ReplaceCharWithSpace(std::u16string& text, char16_t ch);

#endif  // REELBOARD_CATALOG_TITLE_H_
