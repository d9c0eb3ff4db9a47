#include "library/movie_library.h"

#include <unordered_map>

void MergeFolderSummaries(MovieLibrary& library) {
  // The first summary of a folder wins, as a linear search would find it.
  std::unordered_map<std::u16string_view, const FolderSummary*> byFolder;
  byFolder.reserve(library.folderSummaries.size());
  for (const FolderSummary& summary : library.folderSummaries)
    byFolder.emplace(summary.folder, &summary);
  {
    std::lock_guard<std::mutex> guard(library.recordLock);
    for (MovieRecord& record : library.movies) {
      const auto found = byFolder.find(record.folder);
      if (found == byFolder.end()) continue;
      const FolderSummary& summary = *found->second;
      record.folderVideoCount = summary.videoCount;
      record.folderPosterCount = summary.posterCount;
      record.folderSubfolderCount = summary.subfolderCount;
      record.folderPoster = summary.firstPoster;
    }
  }
  library.folderSummaries.clear();
  library.folderSummaries.shrink_to_fit();
}

void ShowStatus(MovieLibrary& library, std::u16string_view text) {
  if (library.view != nullptr) library.view->ShowStatus(text);
}

FetchContext MovieLibrary::MakeFetchContext() {
  FetchContext context;
  context.hosts = hosts;
  context.stopRequested = &stopRequested;
  context.timeLimit = downloadTimeLimit;
  context.recordLock = &recordLock;
  return context;
}

MovieRecord* FindMovie(MovieLibrary& library, std::u16string_view path) {
  for (MovieRecord& movie : library.movies)
    if (movie.path == path) return &movie;
  return nullptr;
}
