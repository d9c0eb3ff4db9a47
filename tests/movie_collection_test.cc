/*
 * Tests MergeFolderSummaries, which copies each folder summary's counts and first poster into the
 * records of exactly that folder, with the first summary for a folder winning, and then empties
 * the summary list. It also checks that MovieRecord copies compare equal yet change apart.
 */
#include "collection/movie_collection.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

// A record that knows only its folder, the single field the merge matches on.
MovieRecord InFolder(std::u16string folder) {
  MovieRecord record;
  record.folder = std::move(folder);
  return record;
}

FolderSummary Summary(std::u16string folder, int videos, int posters,
                      int subfolders, std::u16string poster) {
  FolderSummary summary;
  summary.folder = std::move(folder);
  summary.videoCount = videos;
  summary.posterCount = posters;
  summary.subfolderCount = subfolders;
  summary.firstPoster = std::move(poster);
  return summary;
}

TEST(MergeFolderSummariesTest, FirstMatchingSummaryWinsAndListIsEmptied) {
  MovieCollection collection(testing_support::UnusedWorkingFolder());
  // /M/a differs from /m/a only in case and must get nothing.
  collection.movies = {InFolder(u"/m/a"), InFolder(u"/m/b"), InFolder(u"/M/a")};
  collection.folderSummaries = {Summary(u"/m/a", 2, 3, 1, u"/m/a/x.jpg"),
                                Summary(u"/m/a", 9, 9, 9, u"/m/a/late.jpg")};
  MergeFolderSummaries(collection);

  const MovieRecord& merged = collection.movies[0];
  EXPECT_EQ(merged.folderVideoCount, 2);
  EXPECT_EQ(merged.folderPosterCount, 3);
  EXPECT_EQ(merged.folderSubfolderCount, 1);
  EXPECT_EQ(merged.folderPoster, u"/m/a/x.jpg");
  // No summary, or one that differs in case: the record keeps its values.
  for (const MovieRecord& record : {collection.movies[1], collection.movies[2]}) {
    EXPECT_EQ(record.folderVideoCount, 0);
    EXPECT_TRUE(record.folderPoster.empty());
  }
  EXPECT_TRUE(collection.folderSummaries.empty());
}

TEST(MovieRecordTest, CopiesAreIndependent) {
  MovieRecord record;
  EXPECT_EQ(record, MovieRecord());
  record.Title = u"a";
  MovieRecord copy = record;
  EXPECT_EQ(copy, record);
  copy.Title += u"b";
  EXPECT_EQ(record.Title, u"a");
}

}  // namespace
