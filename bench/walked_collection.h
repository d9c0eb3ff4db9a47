// A synthetic collection as the run holds it after its local phase.
#ifndef REELBOARD_BENCH_WALKED_COLLECTION_H_
#define REELBOARD_BENCH_WALKED_COLLECTION_H_

#include <memory>
#include <string>

#include "collection/movie_collection.h"

// Walks `folder` and merges the folder summaries into the records; the
// pages go to `workingFolder`.
std::unique_ptr<MovieCollection> WalkAndMerge(const std::string& folder,
                                              const std::string& workingFolder);

#endif  // REELBOARD_BENCH_WALKED_COLLECTION_H_
