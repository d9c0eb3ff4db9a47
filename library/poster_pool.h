// Ten background workers that download the posters of the queued movies,
// each taking a movie from a random place of the queue until it is empty.
#ifndef REELBOARD_LIBRARY_POSTER_POOL_H_
#define REELBOARD_LIBRARY_POSTER_POOL_H_

#include <optional>

#include "library/movie_library.h"

void StartPosterWorkers(MovieLibrary& library);

// The worker body: runs until the queue is empty or the stop flag is set.
void RunPosterWorker(MovieLibrary& library);

// Takes the job at a random place of the queue, under queueLock, and moves
// the last job into its place; nothing when the queue is empty.
std::optional<PosterJob> TakeRandomPosterJob(MovieLibrary& library);

#endif  // REELBOARD_LIBRARY_POSTER_POOL_H_
