/*
 * Tests RunLocalPhase, which reads dirs.txt and walks each listed folder in order for videos. When
 * that yields none, it walks the default folders instead, writes a new list from them, offers it
 * to the view and keeps a differing user list as dirs.txt.bak. LocalPhaseTest builds two listed
 * folders and two default folders with videos, and its RecordingView captures statuses, commands
 * and offered lists for checking. FoldersForNewList, which picks the folders for such a new list,
 * is tested last.
 */
#include "library/library_run.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include "catalog/folder_list.h"
#include "platform/files.h"
#include "platform/text.h"
#include "stored/stored_text.h"
#include "stored_texts.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

// Every walk status starts with this text, and the line being walked is appended to it.
constexpr std::u16string_view kSearching = u"搜索目录中，请等待。。。";

class LocalPhaseTest : public testing::Test {
 protected:
  void SetUp() override {
    MakeFolders(work_.Native("movies/a"));
    MakeFolders(work_.Native("movies/b"));
    // defaults/x holds one video directly and one in deep, so the new list must name defaults/x
    // only once.
    MakeFolders(work_.Native("defaults/x/deep"));
    MakeFolders(work_.Native("defaults/y"));
    MakeVideo(work_.Native("movies/a/one.mkv"));
    MakeVideo(work_.Native("movies/a/two.mkv"));
    MakeVideo(work_.Native("movies/b/three.mkv"));
    MakeVideo(work_.Native("defaults/y/d1.mkv"));
    MakeVideo(work_.Native("defaults/x/deep/d2.mkv"));
    MakeVideo(work_.Native("defaults/x/d3.mkv"));
    library_.view = &view_;
  }

  void Run() {
    library_.defaultFolders = DefaultFolders();
    RunLocalPhase(library_);
  }

  std::u16string DefaultFolders() const {
    return work_.Wide("defaults/y") + u"\n" + work_.Wide("defaults/x") + u"\n";
  }

  // Decodes dirs.txt as UTF-16LE without stripping the byte-order mark, so the expectations begin
  // with U+FEFF.
  std::u16string FolderListText() {
    std::u16string text =
        platform::FromUtf16Le(ReadBytes(work_.Native("dirs.txt")));
    return text;
  }

  TempFolder work_;
  RecordingView view_;
  // Declared after work_, so it is built from a folder that already exists.
  MovieLibrary library_{work_.AsWorkingFolder()};
};

TEST_F(LocalPhaseTest, ListedFoldersAreWalkedInOrderAndMerged) {
  // Folder b comes first, the separator is CRLF and the second entry keeps a trailing slash.
  WriteFolderListFile(work_.Native("dirs.txt"),
                      work_.Wide("movies/b") + u"\r\n" + work_.Wide("movies/a/"));
  const std::string before = ReadBytes(work_.Native("dirs.txt"));
  Run();

  ASSERT_EQ(library_.collection.movies.size(), 3u);
  EXPECT_EQ(library_.collection.movies[0].fileName, u"three.mkv");
  // folderVideoCount is merged in from the folder summaries: two videos in a and one in b, after
  // which the summary list is empty.
  EXPECT_EQ(library_.collection.movies[1].folderVideoCount, 2);
  EXPECT_EQ(library_.collection.movies[0].folderVideoCount, 1);
  EXPECT_TRUE(library_.collection.folderSummaries.empty());
  EXPECT_EQ(ReadBytes(work_.Native("dirs.txt")), before);
  EXPECT_TRUE(view_.offeredLists().empty());
  EXPECT_EQ(view_.commands(), std::vector<int>{ID_WALL_READY});
  EXPECT_EQ(library_.collection.wallPagePath, work_.Wide("menu.html"));

  // One status before the first line, one for each line exactly as read with the trailing slash
  // included, and then the status that follows the walk.
  const std::vector<std::u16string> expected = {
      std::u16string(kSearching),
      // The first line keeps the byte-order mark and its carriage return.
      std::u16string(kSearching) + u"\uFEFF" + work_.Wide("movies/b") + u"\r",
      std::u16string(kSearching) + work_.Wide("movies/a/"),
      u"整理数据，请等待。。。"};
  EXPECT_EQ(view_.statuses(), expected);
}

TEST_F(LocalPhaseTest, WithoutVideosTheDefaultFoldersMakeANewList) {
  struct Case {
    const char* what;
    std::string content;  // nothing: no file at all
    bool write;
  };
  // Each case gives a dirs.txt that yields no video: missing, empty, made invalid as UTF-8 by a
  // stray high byte, or a UTF-16LE list naming a folder that does not exist.
  const Case cases[] = {
      {"no file", "", false},
      {"empty file", "", true},
      {"neither UTF-8 nor UTF-16", work_.Native("movies") + "\xE9\r\n", true},
      {"folders without videos", "\xFF\xFE" + platform::ToUtf16Le(work_.Wide("defaults/none")), true},
  };
  for (const Case& c : cases) {
    // Removed each round so that the list written by the previous case cannot carry over.
    platform::DeleteFile(work_.Wide("dirs.txt"));
    if (c.write) WriteBytes(work_.Native("dirs.txt"), c.content);
    RecordingView view;
    MovieLibrary library(work_.AsWorkingFolder());
    library.view = &view;
    library.defaultFolders = DefaultFolders();
    RunLocalPhase(library);

    EXPECT_EQ(library.collection.movies.size(), 3u) << c.what;
    // defaults/x/deep holds a video too, but lies inside defaults/x.
    EXPECT_EQ(FolderListText(),
              u"\uFEFF" + DecodeStoredText(stored_text::FolderListHead) +
                  work_.Wide("defaults/x") + u"\r\n" +
                  work_.Wide("defaults/y") + u"\r\n")
        << c.what;
    EXPECT_EQ(view.offeredLists(),
              std::vector<std::u16string>{work_.Wide("dirs.txt")});
    const std::vector<std::u16string> statuses = view.statuses();
    // Matched by prefix, because the status may go on to mention a backup, as
    // TheUsersListOutlivesRunsThatFindNothing shows.
    EXPECT_NE(std::find_if(statuses.begin(), statuses.end(),
                           [](const std::u16string& status) {
                             return status.starts_with(u"请修改目录文件DIRS.TXT");
                           }),
              statuses.end());
  }
}

TEST_F(LocalPhaseTest, ListsSavedByOtherEditorsAreReadAndKept) {
  const std::u16string list = work_.Wide("movies/b") + u"\r\n" + work_.Wide("movies/a");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-8", Encode(list, "UTF-8")},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + Encode(list, "UTF-8")},
      {"UTF-16BE with a mark", "\xFE\xFF" + Encode(list, "UTF-16BE")},
      {"UTF-16LE without a mark", platform::ToUtf16Le(list)},
  };
  for (const Case& c : cases) {
    WriteBytes(work_.Native("dirs.txt"), c.bytes);
    MovieLibrary library(work_.AsWorkingFolder());
    library.defaultFolders = DefaultFolders();
    RunLocalPhase(library);
    ASSERT_EQ(library.collection.movies.size(), 3u) << c.what;
    EXPECT_EQ(library.collection.movies[0].folder, work_.Wide("movies/b")) << c.what;
    // The list is read in its own encoding and is not rewritten.
    EXPECT_EQ(ReadBytes(work_.Native("dirs.txt")), c.bytes) << c.what;
  }
  EXPECT_FALSE(Exists(work_.Native("dirs.txt.bak")));
}

TEST_F(LocalPhaseTest, TheUsersListOutlivesRunsThatFindNothing) {
  const auto runFindingNothing = [this] {
    RecordingView view;
    MovieLibrary library(work_.AsWorkingFolder());
    library.view = &view;
    // A default folder that does not exist, so the run finds no video and must still write a new
    // list.
    library.defaultFolders = work_.Wide("defaults/none");
    RunLocalPhase(library);
    return view.statuses();
  };
  const auto replacedStatus = [](const std::vector<std::u16string>& statuses) {
    for (const std::u16string& status : statuses)
      if (status.starts_with(u"请修改目录文件DIRS.TXT")) return status;
    return std::u16string();
  };
  // The listed disk is not mounted during this run.
  const std::string usersList = Encode(work_.Wide("unmounted/films") + u"\n", "UTF-8");
  WriteBytes(work_.Native("dirs.txt"), usersList);
  WriteBytes(work_.Native("dirs.txt.bak"), "an older backup");

  // The first run moves the user's list aside, and the status says where it went.
  EXPECT_EQ(replacedStatus(runFindingNothing()),
            u"请修改目录文件DIRS.TXT（原来的目录文件已保存为dirs.txt.bak）");
  EXPECT_EQ(ReadBytes(work_.Native("dirs.txt.bak")), usersList);
  const std::string newList = ReadBytes(work_.Native("dirs.txt"));
  EXPECT_NE(newList, usersList);

  // The next run writes the same list again: nothing is replaced.
  EXPECT_EQ(replacedStatus(runFindingNothing()), u"请修改目录文件DIRS.TXT");
  EXPECT_EQ(ReadBytes(work_.Native("dirs.txt")), newList);
  // The backup still holds the user's list, not the program's copy that replaced it.
  EXPECT_EQ(ReadBytes(work_.Native("dirs.txt.bak")), usersList);

  // Without a list there is nothing to keep.
  platform::DeleteFile(work_.Wide("dirs.txt"));
  runFindingNothing();
  EXPECT_EQ(ReadBytes(work_.Native("dirs.txt.bak")), usersList);
}

TEST_F(LocalPhaseTest, NoVideoAnywhereStillWritesAnEmptyWall) {
  library_.defaultFolders = work_.Wide("defaults/none");
  // Calls RunLocalPhase directly, because Run would put back the default folders that do hold
  // videos.
  RunLocalPhase(library_);
  EXPECT_TRUE(library_.collection.movies.empty());
  // With nothing found, the status that follows the walk is never shown.
  for (const std::u16string& status : view_.statuses())
    EXPECT_NE(status, u"整理数据，请等待。。。");
  EXPECT_EQ(FolderListText(),
            u"\uFEFF" + DecodeStoredText(stored_text::FolderListHead));
  EXPECT_TRUE(Exists(work_.Native("menu.html")));
}

TEST_F(LocalPhaseTest, OnlyTheFirst10240BytesAreRead) {
  // A long first line, then a line that the limit cuts down to movies/a;
  // the line after the limit is never seen.
  const std::u16string cutLine = work_.Wide("movies/a");
  const size_t unitsRead = kFolderListReadLimit / 2;
  std::u16string text = u"\uFEFF/nonexistent-";
  // Pads the first line so that it, the newline and cutLine end exactly at the limit; /deeper and
  // the movies/b line lie beyond it.
  text.resize(unitsRead - 1 - cutLine.size(), u'x');
  text += u"\n" + cutLine + u"/deeper\r\n" + work_.Wide("movies/b") + u"\r\n";
  WriteBytes(work_.Native("dirs.txt"), platform::ToUtf16Le(text));
  Run();
  ASSERT_EQ(library_.collection.movies.size(), 2u);
  EXPECT_EQ(library_.collection.movies[0].folder, work_.Wide("movies/a"));
}

TEST_F(LocalPhaseTest, AnOddLastByteIsDropped) {
  // A list with no mark, plus one extra byte; the odd last byte must not spoil the path before it.
  WriteBytes(work_.Native("dirs.txt"),
             platform::ToUtf16Le(work_.Wide("movies/b")) + "\x41");
  Run();
  EXPECT_EQ(library_.collection.movies.size(), 1u);
}

TEST_F(LocalPhaseTest, ShareCredentialsNeverReachTheStatusBar) {
  const std::string savedPath = getenv("PATH");
  // PATH points nowhere for the run, so no program looked up through PATH can start; it is
  // restored afterwards.
  setenv("PATH", "/nonexistent", 1);
  WriteFolderListFile(work_.Native("dirs.txt"),
                      u"//nas/films\talice\tsecret\r\n" + work_.Wide("movies/b"));
  Run();
  setenv("PATH", savedPath.c_str(), 1);
  const std::vector<std::u16string> statuses = view_.statuses();
  ASSERT_GE(statuses.size(), 2u);
  EXPECT_EQ(statuses[1], std::u16string(kSearching) + u"\uFEFF//nas/films");
  for (const std::u16string& status : statuses) {
    EXPECT_EQ(status.find(u"alice"), std::u16string::npos);
    EXPECT_EQ(status.find(u"secret"), std::u16string::npos);
  }
}

TEST(FoldersForNewListTest, KeepsOutermostFoldersSorted) {
  struct Case {
    std::vector<std::u16string> folders;
    std::vector<std::u16string> kept;
  };
  // Duplicates collapse, folders inside a kept folder drop out and the result is sorted; the check
  // goes by path prefix, so /d/Movies2 counts as inside /d/Movies.
  const Case cases[] = {
      {{u"/d/A", u"/d/A/B", u"/e/C", u"/d/A"}, {u"/d/A", u"/e/C"}},
      {{u"/d/Movies", u"/d/Movies2"}, {u"/d/Movies"}},
      {{u"/z", u"/a"}, {u"/a", u"/z"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<MovieRecord> movies;
    for (const std::u16string& folder : c.folders) {
      movies.emplace_back();
      movies.back().folder = folder;
    }
    EXPECT_EQ(FoldersForNewList(movies), c.kept);
  }
}

}  // namespace
