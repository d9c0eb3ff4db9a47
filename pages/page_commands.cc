#include "pages/page_commands.h"

#include <array>
#include <mutex>
#include <vector>

#include "catalog/info_file.h"
#include "catalog/sidecar_files.h"
#include "pages/detail_page.h"
#include "pages/similar_titles.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/random.h"
#include "platform/text.h"

namespace {

// The fields of a save text after the path, in their order there.
constexpr std::array kSavedFields = {
    &MovieRecord::Title,          &MovieRecord::OriginalTitle,
    &MovieRecord::CountryOfOrigin, &MovieRecord::ProductionYear,
    &MovieRecord::Rating,         &MovieRecord::Genres,
    &MovieRecord::watched,        &MovieRecord::Overview,
    &MovieRecord::Notes,
};
constexpr size_t kSaveParts = 1 + kSavedFields.size();

}  // namespace

std::u16string ShowDetail(MovieCollection& collection, std::u16string_view path,
                          bool editMode) {
  const MovieRecord* movie = FindMovie(collection, path);
  if (movie == nullptr) return {};
  const std::u16string tiles =
      editMode ? std::u16string() : SimilarTitleTiles(collection, movie->fileTitle);
  return WriteDetailPage(collection, *movie, tiles, editMode);
}

std::u16string CommandFile(MovieCollection& collection, std::u16string_view text) {
  if (const MovieRecord* movie = FindMovie(collection, text)) return VideoFilePath(*movie);
  // Only an absolute path: a relative one would depend on where the
  // program was started, and could pass for an option of the program that
  // opens it.
  std::u16string path(text);
  if (!path.starts_with(platform::kSeparator) || !platform::PathExists(path)) return {};
  return path;
}

void OpenWithShell(MovieCollection& collection, std::u16string_view text,
                   const FileAction& open) {
  const std::u16string file = CommandFile(collection, text);
  if (!file.empty()) open(file);
}

std::u16string PickRandomMovie(MovieCollection& collection) {
  const std::vector<MovieRecord>& movies = collection.movies;
  if (movies.empty()) return {};
  return movies[platform::PickIndex(movies.size(), platform::NextRandom())].path;
}

SaveResult SaveEditedInfo(MovieCollection& collection, std::u16string_view saveText) {
  const std::vector<std::u16string> parts = platform::SplitText(saveText, u'`');
  SaveResult result;
  if (parts.size() < kSaveParts) return result;
  MovieRecord* movie = FindMovie(collection, parts[0]);
  if (movie == nullptr) return result;
  result.movie = movie;
  {
    std::lock_guard<std::mutex> guard(collection.recordLock);
    MovieRecord edited = *movie;
    for (size_t i = 0; i < kSavedFields.size(); ++i) edited.*kSavedFields[i] = parts[i + 1];
    if (!WriteInfoFile(edited)) {
      result.outcome = SaveOutcome::kNotWritten;
      return result;
    }
    // Only what the save changed is assigned: the names and folder fields
    // are read without the lock elsewhere.
    for (const auto field : kSavedFields) movie->*field = std::move(edited.*field);
    movie->searchText = std::move(edited.searchText);
  }
  result.outcome = SaveOutcome::kSaved;
  result.page = WriteDetailPage(collection, *movie, u"", false);
  return result;
}
