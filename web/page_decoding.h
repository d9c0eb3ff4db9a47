// Turning a downloaded information page into lines the field extraction can
// read: decode it in its declared character set, find its main block of
// text by how densely text is packed, and strip the markup.
#ifndef REELBOARD_WEB_PAGE_DECODING_H_
#define REELBOARD_WEB_PAGE_DECODING_H_

#include <cstdint>
#include <string>
#include <string_view>

// Decodes the bytes up to the first NUL: as Big5 or UTF-8 when the page
// declares exactly that charset within its first 512 characters, otherwise
// as GBK.
std::u16string DecodePage(std::string_view bytes);

struct ContentRegion {
  bool found = false;
  int32_t start = 0;
  int32_t length = 0;
};

// Finds the longest stretch whose 400-character window holds at least 50
// visible characters, provided some window is more than half visible text.
// Pages under 410 characters are never measured.
ContentRegion FindContentRegion(std::u16string_view page);

// Plain text of a block of markup: <br> variants become line breaks, text
// between tags is kept, a segment announcing downloads ends the text and one
// carrying a publication date is left out. Text after the last tag is lost.
std::u16string HtmlToText(std::u16string_view markup);

// Replaces the 29 named character references that movie pages use in their
// synopses; no other reference is touched.
void ReplaceEntities(std::u16string& text);

#endif  // REELBOARD_WEB_PAGE_DECODING_H_
