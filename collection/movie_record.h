// One video file and everything known about it, and the per-folder counts
// that the walk leaves behind.
#ifndef REELBOARD_COLLECTION_MOVIE_RECORD_H_
#define REELBOARD_COLLECTION_MOVIE_RECORD_H_

#include <cstdint>
#include <string>

struct MovieRecord {
  std::u16string path;  // full video path, lower-cased: the movie's identity
  std::u16string fileName;  // name with extension, case kept
  std::u16string folder;    // folder the walk was reading, no trailing '/'
  std::u16string folderPoster;
  int32_t folderVideoCount = 0;
  int32_t folderPosterCount = 0;
  int32_t folderSubfolderCount = 0;
  std::u16string searchText;
  std::u16string fileTitle;
  // Info file fields, named after their XML elements.
  std::u16string infourl;
  std::u16string movieurl;
  std::u16string picurl;
  std::u16string Title;
  std::u16string OriginalTitle;
  std::u16string CountryOfOrigin;
  std::u16string ProductionYear;
  std::u16string Rating;
  std::u16string Genres;
  std::u16string Overview;
  std::u16string Notes;
  std::u16string watched;

  bool operator==(const MovieRecord&) const = default;
};

struct FolderSummary {
  int32_t videoCount = 0;
  int32_t posterCount = 0;
  int32_t subfolderCount = 0;
  std::u16string folder;
  std::u16string firstPoster;
};

#endif  // REELBOARD_COLLECTION_MOVIE_RECORD_H_
