/*
 * Tests the page command handlers against one movie whose video sits in a temporary folder: saving
 * edited fields, finding the file a command acts on, and showing a detail page or a random pick.
 * The fixture lower-cases the record's path, so it reads m/film.mkv while the disk holds
 * m/Film.MKV. Several tests rely on this difference to show that only the record's own path is
 * accepted. SaveEditedInfo takes that path followed by fields split by backticks. The tests check
 * its outcome, the page it returns, the record and the info file written beside the video.
 */
#include "pages/page_commands.h"

#include <gtest/gtest.h>

#include "catalog/info_file.h"
#include "platform/text.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

class PageCommandsTest : public testing::Test {
 protected:
  PageCommandsTest() {
    MakeFolders(folder_.Native("m"));
    MakeVideo(folder_.Native("m/Film.MKV"));
    MovieRecord& movie = collection_.movies.emplace_back();
    movie.folder = folder_.Wide("m");
    movie.fileName = u"Film.MKV";
    // The lower-cased path also names the info file, so InfoFile reads film.mkv.xml and not
    // Film.MKV.xml.
    movie.path = platform::ToLower(movie.folder + u"/" + movie.fileName);
    movie.fileTitle = u"film";
    movie.Title = u"旧片名";
    movie.Rating = u"7.0";
    // Builds searchText from the fields set above; the save test later expects it to show the new
    // title.
    UpdateSearchText(movie);
  }

  MovieRecord& movie() { return collection_.movies[0]; }
  std::string InfoFile() { return ReadBytes(folder_.Native("m/film.mkv.xml")); }

  TempFolder folder_;
  MovieCollection collection_{folder_.AsWorkingFolder()};
};

TEST_F(PageCommandsTest, SaveNeedsTenPartsAndAKnownPath) {
  struct Case {
    const char* what;
    std::u16string tail;  // after the path
    SaveOutcome outcome;
  };
  // With the path as the first part, the first case has nine parts and is ignored. The doubled
  // trailing backtick makes eleven parts and is saved, as is a plain eleventh part, so ten is a
  // minimum rather than an exact count.
  const Case cases[] = {
      {"nine parts", u"`新`原`国`年`评`类`看`简介", SaveOutcome::kIgnored},
      {"empty last field, as the page's script ends it", u"`新`原`国`年`评`类`看`简介``",
       SaveOutcome::kSaved},
      {"eleven parts", u"`新`原`国`年`评`类`看`简介`备注`多余", SaveOutcome::kSaved},
  };
  for (const Case& c : cases) {
    const SaveResult saved = SaveEditedInfo(collection_, movie().path + c.tail);
    EXPECT_EQ(saved.outcome, c.outcome) << c.what;
    // A page comes back only when the outcome is kSaved.
    EXPECT_EQ(saved.page.empty(), c.outcome != SaveOutcome::kSaved) << c.what;
  }
  // The path as the disk spells it is not the movie's path.
  EXPECT_EQ(SaveEditedInfo(collection_, folder_.Wide("m/Film.MKV") + u"`a`b`c`d`e`f`g`h`i").outcome,
            SaveOutcome::kIgnored);
}

TEST_F(PageCommandsTest, SaveChangesTheRecordAndItsInfoFile) {
  const SaveResult saved = SaveEditedInfo(
      collection_, movie().path + u"`新标题`Original`中国`2010`8分`剧情`已看`一\n二``");
  ASSERT_EQ(saved.outcome, SaveOutcome::kSaved);
  EXPECT_EQ(saved.page, folder_.Wide("detail.html"));
  EXPECT_EQ(movie().Title, u"新标题");
  EXPECT_EQ(movie().Rating, u"8分");
  EXPECT_EQ(movie().watched, u"已看");
  EXPECT_EQ(movie().Overview, u"一\n二");
  // The doubled backtick leaves the notes field empty, and the extra empty part after it is
  // dropped.
  EXPECT_EQ(movie().Notes, u"");
  // The search text holds the new title followed at once by the original title in lower case.
  EXPECT_TRUE(platform::Contains(movie().searchText, u"新标题original"));
  // Clearing the title and then reading the info file back must rebuild the whole record, which
  // shows the file holds every saved field.
  MovieRecord reread = movie();
  reread.Title.clear();
  ReadInfoFile(reread);
  EXPECT_EQ(reread, movie());
}

TEST_F(PageCommandsTest, SaveThatCannotBeWrittenChangesNothing) {
  MakeFolders(folder_.Native("m/film.mkv.xml"));  // nothing can replace it
  const MovieRecord before = movie();
  const SaveResult saved = SaveEditedInfo(collection_, movie().path + u"`新`原`国`年`评`类`看`简`注");
  // A failed write still reports which movie it found, but changes no field, writes no detail page
  // and leaves no stray file beside the video.
  EXPECT_EQ(saved.outcome, SaveOutcome::kNotWritten);
  EXPECT_EQ(saved.movie, &movie());
  EXPECT_EQ(saved.page, u"");
  EXPECT_EQ(movie(), before);
  EXPECT_FALSE(Exists(folder_.Native("detail.html")));
  EXPECT_EQ(ListNames(folder_.Native("m")), (std::vector<std::string>{"Film.MKV", "film.mkv.xml"}));
}

TEST_F(PageCommandsTest, CommandFileIsTheVideoOrAnExistingAbsoluteFile) {
  // Makes an existing file with a dash-led name; it is accepted only by its absolute path, and the
  // bare name gives empty.
  WriteBytes(folder_.Native("-rf"), "");
  struct Case {
    std::u16string text;
    std::u16string file;
  };
  const Case cases[] = {
      {movie().path, folder_.Wide("m/Film.MKV")},
      {folder_.Wide("m/Film.MKV"), folder_.Wide("m/Film.MKV")},
      {folder_.Wide("-rf"), folder_.Wide("-rf")},
      {u"-rf", u""},
      {u"m/Film.MKV", u""},
      {folder_.Wide("m/none.mkv"), u""},
      {u"", u""},
  };
  // Only the record's path or an existing absolute file gives a file. For the record's path the
  // result is the name as the disk spells it.
  for (const Case& c : cases) EXPECT_EQ(CommandFile(collection_, c.text), c.file) << U8(c.text);
}

// ShowDetail accepts only the record's path; the path as the disk spells it gives empty, even when
// the third argument is true.
TEST_F(PageCommandsTest, DetailAndRandomPickNeedAMovie) {
  EXPECT_EQ(ShowDetail(collection_, movie().path, false),
            folder_.Wide("detail.html"));
  EXPECT_EQ(ShowDetail(collection_, folder_.Wide("m/Film.MKV"), true), u"");
  EXPECT_EQ(PickRandomMovie(collection_), movie().path);
  MovieCollection empty(folder_.AsWorkingFolder());
  // An empty collection gives no pick.
  EXPECT_EQ(PickRandomMovie(empty), u"");
}

}  // namespace
