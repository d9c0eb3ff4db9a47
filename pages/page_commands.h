// What the pages' commands do: show a movie's detail or edit page, play a
// video, pick a movie at random, save edited information. Each runs on the
// view's thread while the page waits; one that writes a page returns its
// full path, or "" when nothing is to be shown.
#ifndef REELBOARD_PAGES_PAGE_COMMANDS_H_
#define REELBOARD_PAGES_PAGE_COMMANDS_H_

#include <functional>
#include <string>
#include <string_view>

#include "collection/movie_collection.h"

// The detail page of the movie whose path is exactly `path`, in display
// mode with the tiles of similar titles, or in edit mode; "" when no movie
// has that path.
std::u16string ShowDetail(MovieCollection& collection, std::u16string_view path,
                          bool editMode);

// The file a play or show-in-folder command means: the video file of the
// movie whose path is `text` (the path is lower-cased, the file keeps its
// name's case), else `text` itself when it is the absolute path of an
// existing file; "" otherwise.
std::u16string CommandFile(MovieCollection& collection, std::u16string_view text);

// Starts a program for a file, or shows it; the desktop's by default.
using FileAction = std::function<bool(const std::u16string& path)>;

// Opens the file `text` means (see CommandFile) with `open`; nothing when
// it means none.
void OpenWithShell(MovieCollection& collection, std::u16string_view text,
                   const FileAction& open);

// The path of a movie picked at random; "" when the collection is empty.
std::u16string PickRandomMovie(MovieCollection& collection);

enum class SaveOutcome {
  kSaved,
  kIgnored,     // fewer than ten parts, or no movie with the given path
  kNotWritten,  // the info file could not be written: nothing changed
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::kIgnored;
  const MovieRecord* movie = nullptr;
  std::u16string page;  // the movie's detail page when saved and written
};

// Saves the fields an edit page sends back, ten parts separated by grave
// accents: path, Title, OriginalTitle, CountryOfOrigin, ProductionYear,
// Rating, Genres, watched, Overview, Notes; later parts are ignored. The
// record changes only once its info file has been written.
SaveResult SaveEditedInfo(MovieCollection& collection, std::u16string_view saveText);

#endif  // REELBOARD_PAGES_PAGE_COMMANDS_H_
