/*
 * Tests the XML info file written beside each video: its exact UTF-16LE layout, reading it back
 * into a MovieRecord, CleanFieldText's cleaning of short fields, and reading of damaged or
 * foreign-encoded files. RecordIn builds a record whose path is the lower-cased folder and file
 * name. InfoBytes prefixes text with the UTF-16LE byte order mark, so expected file bytes can be
 * written as text. Reading fills only the fields a file holds and rebuilds searchText from the
 * path and the field values.
 */
#include "catalog/info_file.h"

#include <gtest/gtest.h>

#include "catalog/sidecar_files.h"
#include "platform/text.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

// searchText starts as the path alone. That is the value reading leaves when every field is empty,
// so a record read back from an empty template compares equal.
MovieRecord RecordIn(const TempFolder& folder, std::u16string_view fileName) {
  MovieRecord record;
  record.folder = folder.widePath();
  record.fileName = fileName;
  record.path = platform::ToLower(folder.widePath() + u"/" + record.fileName);
  record.searchText = record.path;
  return record;
}

std::string InfoBytes(std::u16string_view text) {
  return "\xFF\xFE" + platform::ToUtf16Le(text);
}

// Examples of the cleaning: "中国大陆/香港" keeps only what follows the '/', and "/x" stays whole. "The
// Matrix" loses its space, and "【片名】霸王别姬" keeps its opening bracket.
TEST(CleanFieldTextTest, StripsLabelsAndKeepsWhatFollowsTheFirstSeparator) {
  struct Case {
    std::u16string_view field;
    std::u16string_view cleaned;
  };
  const Case cases[] = {
      {u"◎译　　名　让子弹飞", u"让子弹飞"},
      {u"The Matrix", u"TheMatrix"},
      {u"◎国　　家　中国大陆/香港", u"香港"},
      {u"IMDB评分: 8.5/10", u"5/10"},  // the first separator is the dot
      {u"/x", u"/x"},
      {u"2010", u"2010"},
      {u"【片名】霸王别姬", u"【霸王别姬"},
      {u"◎年　　代　1993", u"1993"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CleanFieldText(std::u16string(c.field)), c.cleaned) << U8(c.field);
}

TEST(InfoFileTest, EmptyRecordWritesTheTemplateAndReadsBackEmpty) {
  TempFolder folder;
  MovieRecord record = RecordIn(folder, u"Film.MKV");
  ASSERT_TRUE(WriteInfoFile(record));
  // The file name is the lower-cased video name plus ".xml", although fileName is "Film.MKV".
  const std::string bytes = ReadBytes(folder.Native("film.mkv.xml"));
  EXPECT_EQ(bytes, InfoBytes(
      u"<?xml version=\"1.0\" encoding=\"Unicode\"?>\n<Collection><DVD>"
      u"<Title></Title><OriginalTitle></OriginalTitle><CountryOfOrigin>"
      u"</CountryOfOrigin><ProductionYear></ProductionYear><Rating></Rating>"
      u"<Genres></Genres><Overview></Overview><Notes></Notes><watched>"
      u"</watched><infourl></infourl><movieurl></movieurl><picurl></picurl>"
      u"</DVD></Collection>\n"));

  MovieRecord read = RecordIn(folder, u"Film.MKV");
  // Clearing searchText shows that reading rebuilds it from the path.
  read.searchText.clear();
  ReadInfoFile(read);
  EXPECT_EQ(read, RecordIn(folder, u"Film.MKV"));
}

TEST(InfoFileTest, ValuesRoundTripUnescaped) {
  TempFolder folder;
  MovieRecord record = RecordIn(folder, u"a.mkv");
  record.Title = u"让子弹飞";
  // Markup, ampersands, quotes and CR LF must all survive the write and the read unchanged.
  record.Overview = u"<b>粗体</b> & \"引号\"\r\n第二行\n";
  record.Notes = u"看过两次";
  record.watched = u"1";
  record.infourl = u"http://example.test/a?b=1&c=2";
  record.movieurl = u"ftp://a`ftp://b`";
  record.picurl = u"http://p/1.jpg`";
  record.ProductionYear = u"2010";
  ASSERT_TRUE(WriteInfoFile(record));

  MovieRecord read = RecordIn(folder, u"a.mkv");
  ReadInfoFile(read);
  EXPECT_EQ(read, record);
  // searchText is the path followed by the field values, title first, with the year somewhere
  // after.
  EXPECT_TRUE(read.searchText.starts_with(read.path + u"让子弹飞"));
  EXPECT_NE(read.searchText.find(u"2010"), std::u16string::npos);
}

// Rating is cleaned as read from the file, Title is cleaned though the file lacks it, and Overview
// keeps its spaces.
TEST(InfoFileTest, ShortFieldsAreCleanedOnReadEvenWhenMissing) {
  TempFolder folder;
  WriteBytes(folder.Native("a.mkv.xml"),
             InfoBytes(u"<Rating>IMDB评分: 8.5/10</Rating><Overview> x </Overview>"));
  MovieRecord record = RecordIn(folder, u"a.mkv");
  record.Title = u"◎译　　名　旧标题";  // not in the file: kept, but cleaned
  ReadInfoFile(record);
  EXPECT_EQ(record.Title, u"旧标题");
  EXPECT_EQ(record.Rating, u"5/10");
  EXPECT_EQ(record.Overview, u" x ");  // the synopsis is taken as it is
}

// With "</Notes>" inside Overview, the real Notes value is not read back. Notes keeps what it held
// before reading, while Overview comes back whole.
TEST(InfoFileTest, ClosingTagInsideOverviewHidesNotes) {
  TempFolder folder;
  MovieRecord record = RecordIn(folder, u"a.mkv");
  record.Overview = u"text</Notes>more";
  record.Notes = u"first notes";
  ASSERT_TRUE(WriteInfoFile(record));
  MovieRecord read = RecordIn(folder, u"a.mkv");
  read.Notes = u"kept";
  ReadInfoFile(read);
  EXPECT_EQ(read.Overview, u"text</Notes>more");
  EXPECT_EQ(read.Notes, u"kept");
}

// A cut or odd-length file still yields its title. Bytes that are neither UTF-8 nor UTF-16, a NUL
// unit before the title closes, or an empty file leave the earlier value.
TEST(InfoFileTest, DamagedFilesFillOnlyWhatTheyHold) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string_view title;
  };
  const std::string whole = InfoBytes(u"<Title>完整</Title><Genres>剧情</Genres>");
  // Dropping 10 bytes removes the five units "nres>", leaving "</Ge" at the end.
  const Case cases[] = {
      {"truncated inside the genres", whole.substr(0, whole.size() - 10), u"完整"},
      {"odd length", whole + "\x41", u"完整"},
      {"neither UTF-8 nor UTF-16", "<Title>caf\xE9</Title>", u"previous"},
      {"only a title, no declaration", InfoBytes(u"<Title>x</Title>"), u"x"},
      {"NUL unit ends the text", InfoBytes(std::u16string(u"<Title>a\0b</Title>", 18)),
       u"previous"},
      {"empty file", "", u"previous"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteBytes(folder.Native("a.mkv.xml"), c.bytes);
    MovieRecord record = RecordIn(folder, u"a.mkv");
    record.Title = u"previous";
    record.Genres = u"previous";
    ReadInfoFile(record);
    EXPECT_EQ(record.Title, c.title) << c.what;
  }
}

// UTF-8 with or without a mark, UTF-16BE with a mark, and UTF-16LE without one must all read as
// the same title and overview.
TEST(InfoFileTest, FilesSavedByOtherEditorsKeepTheirInformation) {
  const std::u16string text =
      u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Collection><DVD>"
      u"<Title>让子弹飞</Title><Overview>民国年间。</Overview></DVD></Collection>\n";
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-8", Encode(text, "UTF-8")},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + Encode(text, "UTF-8")},
      {"UTF-16BE with a mark", "\xFE\xFF" + Encode(text, "UTF-16BE")},
      {"UTF-16LE without a mark", platform::ToUtf16Le(text)},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteBytes(folder.Native("a.mkv.xml"), c.bytes);
    MovieRecord record = RecordIn(folder, u"a.mkv");
    ReadInfoFile(record);
    EXPECT_EQ(record.Title, u"让子弹飞") << c.what;
    EXPECT_EQ(record.Overview, u"民国年间。") << c.what;
  }
}

// Without a file, reading changes nothing, not even searchText.
TEST(InfoFileTest, MissingFileLeavesTheRecordAlone) {
  TempFolder folder;
  MovieRecord record = RecordIn(folder, u"a.mkv");
  record.searchText = u"untouched";
  ReadInfoFile(record);
  EXPECT_EQ(record.searchText, u"untouched");
}

// The file goes into the video's own folder, whose mixed case is kept, while the file name itself
// is lower-cased.
TEST(InfoFileTest, LivesBesideTheVideoUnderItsLowerCasedName) {
  TempFolder folder;
  MakeFolders(folder.Native("Mixed Case"));
  MovieRecord record;
  record.folder = folder.Wide("Mixed Case");
  record.fileName = u"Film.MKV";
  record.path = platform::ToLower(record.folder + u"/Film.MKV");
  ASSERT_TRUE(WriteInfoFile(record));
  EXPECT_EQ(ListNames(folder.Native("Mixed Case")),
            std::vector<std::string>{"film.mkv.xml"});
}

// Writing fails in a missing folder, yet searchText is still rebuilt, with the lower-cased title
// after the path.
TEST(InfoFileTest, UnwritableFolderKeepsTheNewSearchText) {
  MovieRecord record;
  record.folder = u"/nonexistent-folder-for-reelboard";
  record.fileName = u"a.mkv";
  record.path = u"/nonexistent-folder-for-reelboard/a.mkv";
  record.Title = u"ABC";
  EXPECT_FALSE(WriteInfoFile(record));
  EXPECT_EQ(record.searchText, record.path + u"abc");
}

}  // namespace
