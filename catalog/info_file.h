// The info file beside each video: a small UTF-16 XML document with one
// fixed element order, written from one template and read back by plain
// text search, so values are stored exactly as they are. A file the user
// saved in UTF-8 or UTF-16BE reads as well (see platform::DataFileText).
#ifndef REELBOARD_CATALOG_INFO_FILE_H_
#define REELBOARD_CATALOG_INFO_FILE_H_

#include <string>

#include "collection/movie_record.h"

// Rebuilds searchText, then writes the info file; a file that cannot be
// written is skipped. Returns whether it was written.
bool WriteInfoFile(MovieRecord& record);

// Fills the record from its info file when there is one, cleaning the six
// short fields and rebuilding searchText; otherwise leaves it unchanged.
void ReadInfoFile(MovieRecord& record);
// The same from the info file's bytes, already read.
void FillFromInfoFile(MovieRecord& record, std::string_view bytes);

// Strips the labels and punctuation of Chinese movie pages from a field.
std::u16string CleanFieldText(std::u16string text);

// The lower-cased text that the search filter matches.
void UpdateSearchText(MovieRecord& record);

// The info file's text (without the byte-order mark) for the record.
std::u16string InfoFileText(const MovieRecord& record);

#endif  // REELBOARD_CATALOG_INFO_FILE_H_
