// The collection: every movie found, the folder summaries the walk leaves,
// and the texts the pages show besides the movies. The walk fills it, the
// run and the page commands change records in place, the page writers read
// it. Nothing here knows of downloads, threads or pages.
#ifndef REELBOARD_COLLECTION_MOVIE_COLLECTION_H_
#define REELBOARD_COLLECTION_MOVIE_COLLECTION_H_

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "collection/movie_record.h"
#include "collection/working_folder.h"

// Folders the walk reached under another name than the folder list gives
// them (a network share's mount folder), each with its name as listed.
using ListedFolders = std::map<std::u16string, std::u16string>;

struct MovieCollection {
  explicit MovieCollection(WorkingFolder folder)
      : workingFolder(std::move(folder)) {}
  MovieCollection(const MovieCollection&) = delete;
  MovieCollection& operator=(const MovieCollection&) = delete;

  // Where the pages of this collection are written.
  const WorkingFolder workingFolder;
  // Filled by the walk, read once by the merge, then emptied.
  std::vector<FolderSummary> folderSummaries;
  // Filled only during the local phase; afterwards records change in place
  // but never move, so pointers into it stay valid. A record's path,
  // fileName, folder, fileTitle and folder counts never change after the
  // merge, so they may be read without the lock.
  std::vector<MovieRecord> movies;
  // Filled with `movies`; never changed afterwards.
  ListedFolders listedFolders;
  std::u16string updateNotice;
  std::u16string wallPagePath;
  // Guards the other fields of the records, `updateNotice` and
  // `wallPagePath` between the run and the pages: held while a page takes
  // what it shows or fields are written, never across a download or while
  // a picture is decoded.
  std::mutex recordLock;
};

// Copies each folder's counts and first poster into the records made in it,
// then empties folderSummaries.
void MergeFolderSummaries(MovieCollection& collection);

// The first movie whose path equals `path` exactly; null when none does.
MovieRecord* FindMovie(MovieCollection& collection, std::u16string_view path);

#endif  // REELBOARD_COLLECTION_MOVIE_COLLECTION_H_
