// The one background run per process: it builds the collection, publishes
// the wall, fetches what is missing, feeds the poster workers, checks for an
// update and then serves the user's retry requests.
#ifndef REELBOARD_LIBRARY_LIBRARY_RUN_H_
#define REELBOARD_LIBRARY_LIBRARY_RUN_H_

#include <string>

#include "library/movie_library.h"

// Reads dirs.txt, walks every listed folder (falling back to the default
// folders and writing a new dirs.txt when none held a video), merges the
// folder summaries, writes the wall and posts ID_WALL_READY.
void RunLocalPhase(MovieLibrary& library);

// Whether a movie's information is fetched by the run: it has no synopsis,
// or the synopsis says an earlier search found nothing.
bool NeedsInformation(const MovieRecord& record);

enum class RunMode {
  // After the update check, serve retry requests until the stop request.
  kServeRequests,
  // After the update check, wait for the poster workers, rewrite the wall
  // so it shows every poster that arrived, and return.
  kBatch,
};

// What a batch run reports by its exit status. Web lookups that failed do
// not count against it: the run did what it could with what it found.
struct RunResult {
  bool folderListWritten = true;  // false: a new dirs.txt could not be written
  bool wallWritten = true;        // false: the last wall write failed
  bool ok() const { return folderListWritten && wallWritten; }
};

// The whole run, on the library's run thread.
RunResult RunLibrary(MovieLibrary& library,
                     RunMode mode = RunMode::kServeRequests);

// Serves one retry: fetches the movie again, rewrites its detail page and
// downloads its posters, reloading a detail page that is shown.
void ServeRetry(MovieLibrary& library, MovieRecord& record);

// Ends the run: deletes the working folder's temporary files, sets the stop
// flag and gives each thread a moment to end. Downloads in progress stop
// by themselves; nothing is killed. Returns whether every thread ended.
bool ShutDown(MovieLibrary& library);

#endif  // REELBOARD_LIBRARY_LIBRARY_RUN_H_
