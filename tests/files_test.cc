/*
 * Tests the platform file helpers. Atomic writes must replace a file whole or leave it untouched.
 * Byte reads take a size limit and refuse missing files, folders and pipes. The other helpers
 * covered are suffix deletion, unique file creation, moving over a target with the right mode,
 * absolute paths and the writable-folder check. Names that are not valid UTF-8 must pass through
 * the UTF-16 paths unchanged.
 */
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/path_encoding.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

TEST(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  TempFolder folder;
  WriteBytes(folder.Native("page.html"), "old content that is longer");
  ASSERT_TRUE(platform::WriteFileAtomically(folder.Wide("page.html"), "new"));
  EXPECT_EQ(ReadBytes(folder.Native("page.html")), "new");
  // Only page.html may remain, so the temporary file used for the write must be gone after
  // success.
  EXPECT_EQ(ListNames(folder.path()), std::vector<std::string>{"page.html"});
}

TEST(FilesTest, FailedAtomicWriteKeepsTheOldFile) {
  TempFolder folder;
  MakeFolders(folder.Native("menu.html"));  // a folder in the way
  EXPECT_FALSE(platform::WriteFileAtomically(folder.Wide("menu.html"), "x"));
  // After the failure the folder still holds only the blocking folder, with no temporary left
  // beside it.
  EXPECT_EQ(ListNames(folder.path()), std::vector<std::string>{"menu.html"});
}

TEST(FilesTest, NamesThatAreNotUtf8AreWrittenAndReadBack) {
  TempFolder folder;
  // The name holds a byte that is not UTF-8, plus a quote, '#', '%', '?' and a newline. Wide must
  // map it to a path that is turned back into the same native bytes.
  const std::string name = "bad\xFF\"#%?\nname.xml";
  ASSERT_TRUE(platform::WriteFileAtomically(folder.Wide(name), "data"));
  EXPECT_EQ(ReadBytes(folder.Native(name)), "data");
  EXPECT_EQ(platform::ReadFileBytes(folder.Wide(name)), "data");
}

TEST(FilesTest, ReadsAtMostTheLimitAndNothingFromMissingFiles) {
  TempFolder folder;
  WriteBytes(folder.Native("f"), "0123456789");
  EXPECT_EQ(platform::ReadFileBytes(folder.Wide("f"), 4), "0123");
  EXPECT_FALSE(platform::ReadFileBytes(folder.Wide("missing")));
  EXPECT_FALSE(platform::ReadFileBytes(folder.widePath()));  // a folder
}

TEST(FilesTest, APipeNamedLikeAFileDoesNotBlockTheReader) {
  TempFolder folder;
  // Opening a FIFO for reading waits for a writer, so this only passes if the read refuses the
  // pipe without opening it that way.
  ASSERT_EQ(mkfifo(folder.Native("poster.jpg").c_str(), 0644), 0);
  EXPECT_FALSE(platform::ReadFileBytes(folder.Wide("poster.jpg")));
}

TEST(FilesTest, DeletesOnlyFilesWithTheSuffix) {
  TempFolder folder;
  // The suffix match is case-sensitive, and folders are kept even when their name ends in the
  // suffix, so c.TMP and keep.tmp stay.
  for (const char* name : {"a.tmp", "tempdownjpg1.tmp", "b.tmp.jpg", "c.TMP"})
    WriteBytes(folder.Native(name), "x");
  MakeFolders(folder.Native("keep.tmp"));
  platform::DeleteFilesEndingIn(folder.widePath(), u".tmp");
  EXPECT_EQ(ListNames(folder.path()),
            (std::vector<std::string>{"b.tmp.jpg", "c.TMP", "keep.tmp"}));
}

TEST(FilesTest, UniqueFilesAreFreshAndCarryPrefixAndSuffix) {
  TempFolder folder;
  const auto first = platform::CreateUniqueFile(folder.widePath(), u"tempdownjpg", u".tmp");
  const auto second = platform::CreateUniqueFile(folder.widePath(), u"tempdownjpg", u".tmp");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  // Each path starts with the folder and prefix and ends with the suffix, and the file already
  // exists, so the two calls in a row give different paths.
  for (const std::u16string& path : {*first, *second}) {
    EXPECT_TRUE(path.starts_with(folder.Wide("tempdownjpg"))) << U8(path);
    EXPECT_TRUE(path.ends_with(u".tmp")) << U8(path);
    EXPECT_TRUE(platform::PathExists(path));
  }
}

TEST(FilesTest, MoveReplacesTheTarget) {
  TempFolder folder;
  WriteBytes(folder.Native("from"), "new");
  WriteBytes(folder.Native("to"), "old");
  ASSERT_TRUE(platform::MoveFileOver(folder.Wide("from"), folder.Wide("to")));
  EXPECT_EQ(ReadBytes(folder.Native("to")), "new");
  EXPECT_FALSE(Exists(folder.Native("from")));
}

mode_t ModeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(FilesTest, AMovedFileTakesTheModeItsPlaceNeeds) {
  // umask can only be read by setting it, so it is set and restored at once. With the usual 022, a
  // new file gets 0666 & ~022 = 0644.
  const mode_t mask = umask(022);
  umask(mask);
  struct Case {
    const char* what;
    mode_t existing;  // 0: no file at the target
    mode_t wanted;
  };
  const Case cases[] = {
      {"a new file: the umask's mode", 0, 0666 & ~mask},
      {"a replaced file: its mode", 0604, 0604},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    // A private temporary file, as a download makes one.
    const auto temporary = platform::CreateUniqueFile(folder.widePath(), u"tempdownjpg", u".tmp");
    ASSERT_TRUE(temporary);
    if (c.existing != 0) {
      WriteBytes(folder.Native("poster.jpg"), "old");
      chmod(folder.Native("poster.jpg").c_str(), c.existing);
    }
    // The target must take the mode a fresh file would get under the umask, or the replaced file's
    // mode (0604 stays 0604), not the temporary file's own mode.
    ASSERT_TRUE(platform::MoveFileOver(*temporary, folder.Wide("poster.jpg")));
    EXPECT_EQ(ModeOf(folder.Native("poster.jpg")), c.wanted) << c.what;
  }
}

TEST(FilesTest, RelativePathsResolveAgainstTheCurrentDirectory) {
  // getcwd with a null buffer and size 0 allocates the string, hence the free.
  char* cwd = getcwd(nullptr, 0);
  const std::u16string current = platform::PathFromNative(cwd);
  free(cwd);
  // A relative path is joined to the current directory with '/'; an absolute one comes back
  // unchanged.
  EXPECT_EQ(platform::AbsolutePath(u"work/x"), current + u"/work/x");
  EXPECT_EQ(platform::AbsolutePath(u"/abs/x"), u"/abs/x");
}

TEST(FilesTest, OnlyAFolderThatTakesFilesIsWritable) {
  TempFolder folder;
  MakeFolders(folder.Native("locked"));
  // 0555 lets the folder be listed and entered but not written.
  chmod(folder.Native("locked").c_str(), 0555);
  EXPECT_TRUE(platform::IsWritableFolder(folder.widePath()));
  EXPECT_FALSE(platform::IsWritableFolder(folder.Wide("missing")));
  // Root may write anywhere; the mode only binds other users.
  if (geteuid() != 0) {
    EXPECT_FALSE(platform::IsWritableFolder(folder.Wide("locked")));
  }
}

}  // namespace
