// Fixed texts kept in a scrambled form (page templates, the start address,
// the default folder list and its head, the search link lists) and turned
// back into text on every use. The build makes the stored forms from
// templates/; see stored_texts.h for the list.
#ifndef REELBOARD_STORED_STORED_TEXT_H_
#define REELBOARD_STORED_STORED_TEXT_H_

#include <string>
#include <string_view>

// Wide form: every three stored characters are one UTF-16 code unit. The
// text ends at the first zero unit; one or two characters left over at the
// end are ignored.
std::u16string DecodeStoredText(std::string_view stored);

// Byte form: each unit carries two characters of U+0001..U+00FF, its high
// byte first. The text ends at the first zero character.
std::u16string DecodeStoredBytes(std::string_view stored);

#endif  // REELBOARD_STORED_STORED_TEXT_H_
