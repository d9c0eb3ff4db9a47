// The short title made from a video's file name: the tile caption until
// better information exists, the name in status texts, and what similar
// titles are compared by.
#ifndef REELBOARD_CATALOG_TITLE_H_
#define REELBOARD_CATALOG_TITLE_H_

#include <string>

std::u16string TitleFromFileName(std::u16string name);

#endif  // REELBOARD_CATALOG_TITLE_H_
