// Movies whose information the user asked to fetch again. The pages queue
// them; the run's request loop serves the newest first.
#ifndef REELBOARD_LIBRARY_RETRY_REQUESTS_H_
#define REELBOARD_LIBRARY_RETRY_REQUESTS_H_

#include <string_view>

#include "library/movie_library.h"

// Queues the first movie whose path is exactly `path`; nothing when no
// movie has it.
void RequestRetry(MovieLibrary& library, std::u16string_view path);

// Removes and returns the newest request; null when there is none.
MovieRecord* TakeNewestRetry(MovieLibrary& library);

#endif  // REELBOARD_LIBRARY_RETRY_REQUESTS_H_
