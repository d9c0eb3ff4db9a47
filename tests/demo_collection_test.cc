/*
 * Tests PrepareDemoCollection in three situations. It builds the demo in an empty working folder,
 * after which a library's local phase must find twelve movies. A second call leaves an existing
 * demo and the user's edits untouched. A working folder that lies under a plain file is reported
 * as a failure.
 */
#include "app/demo_collection.h"

#include <gtest/gtest.h>

#include "catalog/jpeg_file.h"
#include "library/library_run.h"
#include "pages/poster_tile.h"
#include "platform/files.h"
#include "tests/test_support.h"
#include "web/poster_download.h"

namespace {

using testing_support::RecordingView;
using testing_support::TempFolder;

TEST(DemoCollectionTest, GivesAWallOfPostersAndLeavesTwoMoviesToLookUp) {
  TempFolder temp;
  ASSERT_EQ(PrepareDemoCollection(temp.AsWorkingFolder()), DemoOutcome::kBuilt);

  MovieLibrary library(temp.AsWorkingFolder());
  RecordingView view;
  library.view = &view;
  // RunLocalPhase fills the collection from what lies on disk. Every movie that needs no lookup
  // must already carry a title, a year and a complete poster.
  RunLocalPhase(library);
  const std::vector<MovieRecord>& movies = library.collection.movies;
  ASSERT_EQ(movies.size(), 12u);
  int toLookUp = 0;
  for (const MovieRecord& movie : movies) {
    SCOPED_TRACE(testing_support::U8(movie.fileName));
    const std::u16string poster = TilePicture(movie);
    if (NeedsInformation(movie)) {
      ++toLookUp;
      EXPECT_FALSE(platform::PathExists(poster));
    } else {
      EXPECT_FALSE(movie.Title.empty());
      EXPECT_FALSE(movie.ProductionYear.empty());
      EXPECT_TRUE(IsCompleteJpeg(poster, kSmallestPoster));
    }
  }
  EXPECT_EQ(toLookUp, 2);
  EXPECT_TRUE(platform::PathExists(temp.Wide("menu.html")));
}

TEST(DemoCollectionTest, IsBuiltOnceAndKeepsWhatTheUserChanged) {
  TempFolder temp;
  ASSERT_EQ(PrepareDemoCollection(temp.AsWorkingFolder()), DemoOutcome::kBuilt);
  const std::string list = testing_support::ReadBytes(temp.Native("dirs.txt"));
  const std::string info =
      temp.Native("影片/欧美经典/casablanca.1942.1080p.bluray.x264.mkv.xml");
  ASSERT_TRUE(testing_support::Exists(info));
  // The movie's information file is overwritten here, so the second call can show that it does not
  // rebuild what exists.
  testing_support::WriteBytes(info, "edited");

  EXPECT_EQ(PrepareDemoCollection(temp.AsWorkingFolder()), DemoOutcome::kExisting);
  EXPECT_EQ(testing_support::ReadBytes(info), "edited");
  EXPECT_EQ(testing_support::ReadBytes(temp.Native("dirs.txt")), list);
}

TEST(DemoCollectionTest, ReportsAFolderItCannotWriteIn) {
  TempFolder temp;
  testing_support::WriteBytes(temp.Native("file"), "");
  // file/demo cannot be created because file is a regular file, so building fails.
  EXPECT_EQ(PrepareDemoCollection(WorkingFolder(temp.Wide("file/demo"))),
            DemoOutcome::kFailed);
}

}  // namespace
