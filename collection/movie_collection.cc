/*
 * Copies the walk's per-folder counts onto the movie records and finds a movie by its path. The
 * merge indexes the summaries by folder in a hash map, then fills each record whose folder is in
 * it while holding the record lock. The lookup scans the movies in order.
 */
#include "collection/movie_collection.h"

#include <unordered_map>

void MergeFolderSummaries(MovieCollection& collection) {
  // The first summary of a folder wins, as a linear search would find it.
  std::unordered_map<std::u16string_view, const FolderSummary*> byFolder;
  byFolder.reserve(collection.folderSummaries.size());
  for (const FolderSummary& summary : collection.folderSummaries)
    byFolder.emplace(summary.folder, &summary);
  {
    std::lock_guard<std::mutex> guard(collection.recordLock);
    for (MovieRecord& record : collection.movies) {
      const auto found = byFolder.find(record.folder);
      if (found == byFolder.end()) continue;
      const FolderSummary& summary = *found->second;
      record.folderVideoCount = summary.videoCount;
      record.folderPosterCount = summary.posterCount;
      record.folderSubfolderCount = summary.subfolderCount;
      record.folderPoster = summary.firstPoster;
    }
  }
  // The summaries are emptied only after the loop, because the map's keys and pointers refer into
  // them.
  collection.folderSummaries.clear();
  collection.folderSummaries.shrink_to_fit();
}

MovieRecord* FindMovie(MovieCollection& collection, std::u16string_view path) {
  for (MovieRecord& movie : collection.movies)
    if (movie.path == path) return &movie;
  return nullptr;
}
