/*
 * Tests the folder walk that builds the movie collection. It covers which names count as videos
 * and poster pictures, the size threshold for a video, and one summary per walked folder with
 * direct counts. It also covers skipped recycle folders, links that loop back or lead into kernel
 * file systems, listing order and names of any bytes. Finally it covers how a configured line is
 * cleaned, resolved against the working folder or mounted as an SMB share through gio. WalkFolder
 * appends MovieRecords and FolderSummaries to the collection passed in, and ScanConfiguredFolder
 * turns one line into a folder and walks it.
 */
#include "catalog/folder_walk.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/path_encoding.h"
#include "platform/text.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

TEST(VideoAndPictureTest, ExtensionAndPictureRules) {
  struct Case {
    std::u16string_view path;
    bool video;
    bool picture;
  };
  // The cases show that a name's ending is searched for inside known extensions rather than
  // compared whole, so clipavi, clip.mp and a.jpeg count as videos while clip.ts does not. A
  // lower-case .thumb anywhere in the path, even in a folder name, keeps a .jpg from being a
  // poster.
  const Case cases[] = {
      {u"/m/Film.MKV", true, false},
      {u"/m/clip.mp", true, false},      // ".mp" occurs inside ".mp4"
      {u"/m/clipavi", true, false},
      {u"/m/clip.ts", false, false},
      {u"/m/a.RMVB", true, false},
      {u"/m/a.mpeg", true, false},
      {u"/m/a.rm", true, false},
      {u"/m/a.jpg", false, true},
      {u"/m/a.JPG", false, true},
      {u"/m/a.thumb.jpg", false, false},
      {u"/m/a.Thumb.jpg", false, true},  // the thumbnail test is case-sensitive
      {u"/m/x.thumb.d/cover.jpg", false, false},
      {u"/m/a.jpeg", true, false},  // "peg" occurs inside "mpeg"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsVideoFile(c.path), c.video) << U8(c.path);
    EXPECT_EQ(IsPosterPicture(c.path), c.picture) << U8(c.path);
  }
}

class FolderWalkTest : public testing::Test {
 protected:
  TempFolder root_;
  MovieCollection collection_{UnusedWorkingFolder()};

  // Compares against the exact wide path the walk stored, and returns nullptr when that folder got
  // no summary.
  const FolderSummary* SummaryOf(const std::string& relative) const {
    for (const FolderSummary& summary : collection_.folderSummaries)
      if (summary.folder == root_.Wide(relative)) return &summary;
    return nullptr;
  }
};

TEST_F(FolderWalkTest, SizeThresholdDecidesWhatIsAVideo) {
  MakeFolders(root_.Native("m"));
  // Sparse files give the sizes without writing data. Exactly 30,000,000 bytes is not enough for a
  // video, while one byte more is.
  MakeSparseFile(root_.Native("m/Exact.mkv"), 30'000'000);
  MakeSparseFile(root_.Native("m/Over.MKV"), 30'000'001);
  MakeSparseFile(root_.Native("m/Film.JPG"), 40'000'000);  // big, still a picture
  WalkFolder(collection_, root_.Wide("m"));
  ASSERT_EQ(collection_.movies.size(), 1u);
  const MovieRecord& record = collection_.movies[0];
  // The path is stored lower-cased and the file name as found. The title is the lower-cased name
  // without its extension, and searchText starts as the path.
  EXPECT_EQ(record.path, platform::ToLower(root_.Wide("m/Over.MKV")));
  EXPECT_EQ(record.fileName, u"Over.MKV");
  EXPECT_EQ(record.folder, root_.Wide("m"));
  EXPECT_EQ(record.fileTitle, u"over");
  EXPECT_EQ(record.searchText, record.path);
  ASSERT_EQ(collection_.folderSummaries.size(), 1u);
  EXPECT_EQ(collection_.folderSummaries[0].posterCount, 1);
  EXPECT_EQ(collection_.folderSummaries[0].firstPoster, root_.Wide("m/Film.JPG"));
}

TEST_F(FolderWalkTest, SummariesCountDirectContentsAndSubfoldersComeFirst) {
  MakeFolders(root_.Native("m/sub"));
  MakeFolders(root_.Native("m/$RECYCLE.BIN"));
  MakeFolders(root_.Native("m/recycle"));
  MakeVideo(root_.Native("m/a.mkv"));
  MakeVideo(root_.Native("m/b.avi"));
  MakeVideo(root_.Native("m/sub/c.mp4"));
  MakeVideo(root_.Native("m/$RECYCLE.BIN/d.mkv"));
  MakeVideo(root_.Native("m/recycle/e.mkv"));
  // Three pictures count toward m; the .thumb.jpg beside a.mkv does not.
  for (const char* name : {"m/1.jpg", "m/2.jpg", "m/3.jpg", "m/a.mkv.thumb.jpg"})
    WriteBytes(root_.Native(name), "x");

  WalkFolder(collection_, root_.Wide("m"));

  EXPECT_EQ(collection_.movies.size(), 4u);  // not the one in $RECYCLE.BIN
  ASSERT_EQ(collection_.folderSummaries.size(), 3u);
  // A folder's summary is appended after its subfolders are walked, so the walked root comes last.
  EXPECT_EQ(collection_.folderSummaries.back().folder, root_.Wide("m"));
  const FolderSummary* top = SummaryOf("m");
  ASSERT_NE(top, nullptr);
  // Counts are direct, so c.mp4 in sub and e.mkv in recycle are not in m's video count. A folder
  // named plainly recycle is still walked; only $RECYCLE.BIN is skipped.
  EXPECT_EQ(top->videoCount, 2);
  EXPECT_EQ(top->posterCount, 3);
  EXPECT_EQ(top->subfolderCount, 3);  // the skipped one counts too
  EXPECT_TRUE(top->firstPoster.ends_with(u".jpg"));
  EXPECT_EQ(SummaryOf("m/sub")->videoCount, 1);
  EXPECT_EQ(SummaryOf("m/$RECYCLE.BIN"), nullptr);
}

TEST_F(FolderWalkTest, MissingFolderLeavesAnEmptySummary) {
  // Even a missing folder gets a summary, with zero counts and no movies.
  WalkFolder(collection_, root_.Wide("missing"));
  ASSERT_EQ(collection_.folderSummaries.size(), 1u);
  EXPECT_EQ(collection_.folderSummaries[0].videoCount, 0);
  EXPECT_TRUE(collection_.movies.empty());
}

TEST_F(FolderWalkTest, LinksBackIntoTheWalkAreNotFollowedAgain) {
  MakeFolders(root_.Native("m/a"));
  MakeFolders(root_.Native("other"));
  MakeVideo(root_.Native("m/a/film.mkv"));
  MakeVideo(root_.Native("other/elsewhere.mkv"));
  // loop points back at m, which is being walked, and away at a folder outside the walk.
  ASSERT_EQ(symlink(root_.Native("m").c_str(), root_.Native("m/a/loop").c_str()), 0);
  ASSERT_EQ(symlink(root_.Native("other").c_str(), root_.Native("m/a/away").c_str()), 0);
  WalkFolder(collection_, root_.Wide("m"));
  // The loop is counted as a subfolder but not entered; a link elsewhere is.
  EXPECT_EQ(collection_.movies.size(), 2u);
  EXPECT_EQ(SummaryOf("m/a")->subfolderCount, 2);
}

TEST_F(FolderWalkTest, EntriesComeInNameOrderWhateverTheDiskStoresFirst) {
  MakeFolders(root_.Native("m/B-sub"));
  // The files are created out of name order and with mixed letter case. The expected order can
  // only come from sorting upper-cased names, not from the order the folder returns them.
  for (const char* name : {"m/episode 07.mkv", "m/Episode 01.mkv", "m/episode 04.mkv",
                           "m/EPISODE 03.mkv", "m/_extra.mkv", "m/B-sub/inner.mkv"})
    MakeVideo(root_.Native(name));
  for (const char* name : {"m/z.jpg", "m/Cover.jpg", "m/episode 01.mkv.1.jpg"})
    WriteBytes(root_.Native(name), "x");
  WalkFolder(collection_, root_.Wide("m"));

  std::vector<std::u16string> names;
  for (const MovieRecord& record : collection_.movies) names.push_back(record.fileName);
  // Subfolders stand among the files by their names; '_' sorts after
  // letters, as upper-cased names do.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"inner.mkv", u"Episode 01.mkv",
                                                u"EPISODE 03.mkv", u"episode 04.mkv",
                                                u"episode 07.mkv", u"_extra.mkv"}));
  // The first poster is the first picture in that same order, with COVER.JPG before EPISODE
  // 01.MKV.1.JPG and Z.JPG.
  EXPECT_EQ(SummaryOf("m")->firstPoster, root_.Wide("m/Cover.jpg"));
}

TEST_F(FolderWalkTest, KernelFileSystemsAreNotEntered) {
  MakeFolders(root_.Native("m"));
  MakeVideo(root_.Native("m/film.mkv"));
  struct Case {
    const char* link;
    const char* target;
  };
  // Each link under m points at a kernel file system or into one, and each is still counted as a
  // subfolder of m.
  const Case cases[] = {{"proc", "/proc"}, {"sys", "/sys"}, {"fd", "/dev/fd"}, {"dev", "/dev"}};
  for (const Case& c : cases)
    ASSERT_EQ(symlink(c.target, root_.Native(std::string("m/") + c.link).c_str()), 0);

  WalkFolder(collection_, root_.Wide("m"));

  EXPECT_EQ(collection_.movies.size(), 1u);
  EXPECT_EQ(SummaryOf("m")->subfolderCount, 4);
  // /dev/fd leads into /proc; /dev itself is the kernel's where it is a
  // devtmpfs, as on most machines, and a plain tmpfs in some containers.
  std::vector<std::string> notEntered = {"proc/", "sys/", "fd/", "dev/fd/"};
  // The mount table is read at run time to decide whether dev/ joins the prefixes that no summary
  // folder may start with.
  if (ReadBytes("/proc/self/mounts").find(" /dev devtmpfs ") != std::string::npos)
    notEntered.push_back("dev/");
  for (const FolderSummary& summary : collection_.folderSummaries)
    for (const std::string& link : notEntered)
      EXPECT_FALSE(summary.folder.starts_with(root_.Wide("m/" + link)))
          << U8(summary.folder);
}

TEST_F(FolderWalkTest, RelativeLinesAreTakenFromTheWorkingFolder) {
  MakeFolders(root_.Native("work/Movies"));
  MakeFolders(root_.Native("Movies"));
  MakeVideo(root_.Native("work/Movies/inside.mkv"));
  MakeVideo(root_.Native("Movies/beside.mkv"));
  struct Case {
    std::u16string line;
    std::u16string folder;
  };
  // A relative line is joined to the working folder without normalizing, so ../Movies keeps
  // work/.. in the stored folder, and its trailing slash and carriage return are dropped. An
  // absolute line ignores the working folder.
  const Case cases[] = {
      {u"Movies", root_.Wide("work/Movies")},
      {u"../Movies/\r", root_.Wide("work/../Movies")},
      {root_.Wide("Movies"), root_.Wide("Movies")},
  };
  for (const Case& c : cases) {
    // Each case gets its own collection, so one scan's records do not add to the next.
    MovieCollection collection{WorkingFolder(root_.Wide("work"))};
    ScanConfiguredFolder(collection, c.line);
    ASSERT_EQ(collection.movies.size(), 1u) << U8(c.line);
    EXPECT_EQ(collection.movies[0].folder, c.folder);
    // Record paths are lower-cased, so they are compared with the lower-cased root.
    EXPECT_TRUE(collection.movies[0].path.starts_with(platform::ToLower(root_.widePath())));
  }
}

TEST_F(FolderWalkTest, AnyFileNameBecomesARecordThatFindsItsFiles) {
  MakeFolders(root_.Native("m"));
  // The names hold a byte that is not UTF-8, quotes, '#', '%', '?', a newline and Chinese text.
  // Joining folder and fileName and converting back to native bytes must reach the same file.
  const std::string names[] = {"bad\xFF.mkv", "say \"hi\" #1 100%?.mkv",
                               "line\nbreak.mkv", "让子弹飞.MKV"};
  for (const std::string& name : names) MakeVideo(root_.Native("m/" + name));
  WalkFolder(collection_, root_.Wide("m"));
  ASSERT_EQ(collection_.movies.size(), 4u);
  for (const MovieRecord& record : collection_.movies)
    EXPECT_TRUE(Exists(platform::NativeFromPath(record.folder + u"/" +
                                                record.fileName)))
        << U8(record.fileName);
}

TEST_F(FolderWalkTest, ConfiguredLinesAreCleanedBeforeTheWalk) {
  MakeFolders(root_.Native("Movies"));
  MakeVideo(root_.Native("Movies/a.mkv"));
  struct Case {
    std::u16string line;
    size_t movies;
  };
  // A trailing '/' and '\r', a leading byte order mark and spaces are removed. A tab without '//'
  // stays in the name, so no folder matches, and a line of blanks names no folder.
  const Case cases[] = {
      {root_.Wide("Movies/"), 1},
      {u"\uFEFF  " + root_.Wide("Movies") + u"\r", 1},
      {root_.Wide("Movies") + u"\tx", 0},  // a tab without "//" is part of the name
      {u"  \r", 0},
  };
  for (const Case& c : cases) {
    MovieCollection library{UnusedWorkingFolder()};
    // ScanConfiguredFolder returns 0 in each of these cases, whether or not a folder was found.
    EXPECT_EQ(ScanConfiguredFolder(library, c.line), 0);
    EXPECT_EQ(library.movies.size(), c.movies) << U8(c.line);
    for (const MovieRecord& record : library.movies)
      EXPECT_EQ(record.folder, root_.Wide("Movies"));
  }
  MovieCollection blank{UnusedWorkingFolder()};
  ScanConfiguredFolder(blank, u"  \r");
  // A blank line is dropped before the walk, so it leaves no summary, unlike a missing folder,
  // which leaves an empty one.
  EXPECT_TRUE(blank.folderSummaries.empty());
}

// A stand-in for gio that records its arguments and its standard input,
// and "mounts" the share by creating the GVfs folder with a video in it.
class ShareTest : public testing::Test {
 protected:
  // The script in bin is found first through PATH, and XDG_RUNTIME_DIR points into the temporary
  // folder, so the GVfs mount folder is created there. Both earlier values are saved so TearDown
  // can put them back for later tests.
  void SetUp() override {
    MakeFolders(folder_.Native("bin"));
    MakeFolders(folder_.Native("runtime"));
    // The script writes each argument on its own line to args and copies standard input to stdin.
    // It then creates new/x.mkv inside the share's GVfs folder with 40,000,000 bytes, above the
    // video threshold.
    const std::string script =
        "#!/bin/sh\n"
        "printf '%s\\n' \"$@\" > " + folder_.Native("args") + "\n"
        "cat > " + folder_.Native("stdin") + "\n"
        "mount=\"$XDG_RUNTIME_DIR/gvfs/smb-share:server=nas,share=films\"\n"
        "mkdir -p \"$mount/new\" && truncate -s 40000000 \"$mount/new/x.mkv\"\n";
    WriteBytes(folder_.Native("bin/gio"), script);
    chmod(folder_.Native("bin/gio").c_str(), 0755);
    savedPath_ = getenv("PATH");
    savedRuntime_ = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
    setenv("PATH", (folder_.Native("bin") + ":" + savedPath_).c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder_.Native("runtime").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
  }

  TempFolder folder_;
  std::string savedPath_;
  std::string savedRuntime_;
};

TEST_F(ShareTest, CredentialsGoToStandardInputNeverToArguments) {
  MovieCollection library{UnusedWorkingFolder()};
  ScanConfiguredFolder(library, u"\\\\NAS\\Films\\new\\\tWORK\\alice\ts3cr\"t\textra");
  EXPECT_EQ(ReadBytes(folder_.Native("args")), "mount\nsmb://NAS/Films\n");
  EXPECT_EQ(ReadBytes(folder_.Native("stdin")), "alice\nWORK\ns3cr\"t\n");
  ASSERT_EQ(library.movies.size(), 1u);
  EXPECT_EQ(library.movies[0].folder,
            folder_.Wide("runtime/gvfs/smb-share:server=nas,share=films/new"));
}

TEST_F(ShareTest, ShareWithoutCredentialsIsWalkedWithoutConnecting) {
  MovieCollection library{UnusedWorkingFolder()};
  ScanConfiguredFolder(library, u"//nas/films");
  // With no user given, gio is not run and no args file appears, yet the share's GVfs folder is
  // still the folder that gets summarized.
  EXPECT_FALSE(Exists(folder_.Native("args")));
  ASSERT_EQ(library.folderSummaries.size(), 1u);
  EXPECT_EQ(library.folderSummaries[0].folder,
            folder_.Wide("runtime/gvfs/smb-share:server=nas,share=films"));
}

TEST_F(ShareTest, WithoutGioTheShareListsNothing) {
  // With gio not found on PATH no mount happens, so the share gets one empty summary and no
  // movies.
  setenv("PATH", "/nonexistent", 1);
  MovieCollection library{UnusedWorkingFolder()};
  ScanConfiguredFolder(library, u"//nas/films\tu\tp");
  EXPECT_TRUE(library.movies.empty());
  EXPECT_EQ(library.folderSummaries.size(), 1u);
}

}  // namespace
