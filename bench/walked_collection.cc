/*
 * Walks `folder` into a new MovieCollection whose working folder is the absolute form of
 * `workingFolder`, then merges folder summaries into it; the caller owns the result.
 */
#include "bench/walked_collection.h"

#include "catalog/folder_walk.h"
#include "platform/files.h"
#include "platform/path_encoding.h"

std::unique_ptr<MovieCollection> WalkAndMerge(const std::string& folder,
                                              const std::string& workingFolder) {
  auto collection = std::make_unique<MovieCollection>(WorkingFolder(
      platform::AbsolutePath(platform::PathFromNative(workingFolder))));
  ScanConfiguredFolder(*collection, platform::PathFromNative(folder));
  MergeFolderSummaries(*collection);
  return collection;
}
