// The one background run per process: it builds the collection from the
// folder list and publishes the wall.
#ifndef REELBOARD_LIBRARY_LIBRARY_RUN_H_
#define REELBOARD_LIBRARY_LIBRARY_RUN_H_

#include "library/movie_library.h"

#include <string>

// The folders walked when the folder list yields no video, one per line.
std::u16string DefaultFolderList();

// Reads dirs.txt, walks every listed folder (falling back to the default
// folders and writing a new dirs.txt when none held a video), merges the
// folder summaries, posts ID_WALL_READY and writes the wall.
void RunLocalPhase(MovieLibrary& library,
                   std::u16string_view defaultFolders = DefaultFolderList());

// The whole run, on the library's run thread.
void RunLibrary(MovieLibrary& library);

#endif  // REELBOARD_LIBRARY_LIBRARY_RUN_H_
