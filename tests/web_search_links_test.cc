// The parts of the web search that work on text alone: query encoding,
// search words, and the link scans of result and information pages.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "catalog/folder_walk.h"
#include "platform/text.h"
#include "tests/test_support.h"
#include "web/web_search.h"

namespace {

using testing_support::U8;

// The folder's last name is added only when the folder holds at most 10 videos and no subfolders,
// and the path has a separator after its first character. So 10 videos add box, and 11 do not.
TEST(SearchWordsTest, AddsTheFolderNameForAVideoInASmallFolderOfItsOwn) {
  struct Case {
    std::u16string_view folder;
    int videos;
    int subfolders;
    std::u16string_view words;
  };
  const Case cases[] = {
      {u"/m/让子弹飞", 1, 0, u"Film.mkv 让子弹飞"},
      {u"/m/box", 10, 0, u"Film.mkv box"},
      {u"/m/box", 11, 0, u"Film.mkv"},
      {u"/m/box", 1, 1, u"Film.mkv"},
      {u"/box", 1, 0, u"Film.mkv"},  // the only separator is the first character
      {u"box", 1, 0, u"Film.mkv"},
  };
  for (const Case& c : cases) {
    MovieRecord record;
    record.fileName = u"Film.mkv";
    record.folder = c.folder;
    record.folderVideoCount = c.videos;
    record.folderSubfolderCount = c.subfolders;
    EXPECT_EQ(SearchWords(record), c.words) << U8(c.folder);
  }
}

// Mounts a share where GVfs places SMB mounts under XDG_RUNTIME_DIR, then scans it using two
// spellings a folder list may hold.
TEST(SearchWordsTest, AShareIsNamedAsTheFolderListWritesIt) {
  testing_support::TempFolder runtime;
  const char* saved = getenv("XDG_RUNTIME_DIR");
  const std::string savedRuntime = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  const std::string mount = runtime.Native("gvfs/smb-share:server=nas,share=movies");
  testing_support::MakeFolders(mount + "/Sub");
  testing_support::MakeVideo(mount + "/Film.mkv");
  testing_support::MakeVideo(mount + "/Sub/Other.mkv");
  MovieCollection collection{testing_support::UnusedWorkingFolder()};
  // The host is written in lower case here and the path has a subfolder. The expected words use
  // Movies and Sub as the configured names spell them, not the mount's lower-case movies.
  ScanConfiguredFolder(collection, u"\\\\NAS\\Movies");
  ScanConfiguredFolder(collection, u"//nas/Movies/Sub");
  // The variable is restored right after the scans, before any words are computed or checked.
  if (saved)
    setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");

  std::vector<std::u16string> words;
  for (MovieRecord& record : collection.movies) {
    // Each record is set to one video, so every record meets the small-folder rule and the result
    // shows only which folder name is chosen.
    record.folderVideoCount = 1;
    words.push_back(SearchWords(record, &collection.listedFolders));
  }
  // Other.mkv is found twice, once by the first scan's walk into Sub and once by the second scan,
  // and both records get Sub.
  EXPECT_EQ(words, (std::vector<std::u16string>{u"Film.mkv Movies", u"Other.mkv Sub",
                                                u"Other.mkv Sub"}));
}

TEST(LinkExtractionTest, FtpAndImageLinks) {
  struct Case {
    std::u16string_view page;
    std::u16string_view ftp;
    std::u16string_view images;
  };
  // Every entry in each list ends with a backquote. FTP links lose duplicates but images keep
  // them. Upper-case tags are not matched, <abbr> is, and a tag with no closing > is not read.
  const Case cases[] = {
      {u"<a href=\"ftp://a/1.mkv\">x</a><a href=\"ftp://a/1.mkv\">y</a>"
       u"<a href=\"ftp://b/2.mkv\">",
       u"ftp://a/1.mkv`ftp://b/2.mkv`", u""},
      {u"<a href=\"ftp://a\">x</a><a href=ftp://unquoted>", u"ftp://a``", u""},
      {u"<a href=\"ftp://a\"><A HREF=\"ftp://caps\"><abbr title=\"ftp:x\">",
       u"ftp://a`ftp:x`", u""},
      {u"<img src=\"http://p/1.jpg\"><img alt=1 src=\"http://p/2.jpg\" >"
       u"<img src=\"/local.jpg\"><IMG src=\"http://caps.jpg\"><img src=\"http://p/1.jpg\">",
       u"", u"http://p/1.jpg`http://p/2.jpg`http://p/1.jpg`"},
      {u"<img data=\"http://a.jpg\">", u"", u""},  // no src=
      {u"<a href=\"ftp://a\"><a href=\"ftp://b\"", u"ftp://a`", u""},  // no closing '>'
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFtpLinks(c.page), c.ftp) << U8(c.page);
    EXPECT_EQ(ExtractImageLinks(c.page), c.images) << U8(c.page);
  }
}

// Pairs preferred link prefixes with excluded fragments.
LinkLists Lists(std::vector<std::u16string> preferred,
                std::vector<std::u16string> excluded) {
  return {std::move(preferred), std::move(excluded)};
}

TEST(ScanResultPageTest, CollectsLinksAndChoosesTheFirstPreferred) {
  const std::string page =
      "<a href=\"http://other.test/a?x=1&amp;y=2\">1</a>"
      "<a href=\"https://secure.test/\">s</a>\r\n"
      "<a href=\"http://www.engine.test/ad\">ad</a><a href=\"http://movies.test/1\">m</a>\n"
      "<a href=\"http://movies.test/2\">m2</a><a href=\"http://cut.test/no-quote\n"
      "\">late quote</a><a href=\"http://x.test/engine.test\">x</a>";
  std::vector<std::u16string> candidates;
  const ResultPageLinks found = ScanResultPage(
      page, Lists({u"http://movies.test/"}, {u"engine.test", u"http://"}), candidates);
  EXPECT_FALSE(found.blocked);
  // The first candidate that starts with a preferred prefix is chosen, ahead of movies.test/2.
  EXPECT_EQ(found.chosenLink, u"http://movies.test/1");
  // https links are never collected; an excluded fragment at position 0
  // keeps the link; one later drops it.
  EXPECT_EQ(candidates, (std::vector<std::u16string>{
                            u"http://other.test/a?x=1&y=2", u"http://movies.test/1",
                            u"http://movies.test/2"}));
}

TEST(ScanResultPageTest, AVerificationPageBlocksAfterItsEarlierLinks) {
  const std::string gbkVerification = "\xC7\xEB\xC4\xFA\xCA\xE4\xC8\xEB\xD1\xE9\xD6\xA4\xC2\xEB";
  const std::string page = "<a href=\"http://a.test/1\">1</a>\n"
                           "<a href=\"http://a.test/2\">2</a>" + gbkVerification +
                           "\n<a href=\"http://a.test/3\">3</a>";
  std::vector<std::u16string> candidates;
  // Links after the verification bytes are not collected, so blocked is set and only two
  // candidates remain.
  const ResultPageLinks found = ScanResultPage(page, Lists({u""}, {}), candidates);
  EXPECT_TRUE(found.blocked);
  EXPECT_EQ(found.chosenLink, u"http://a.test/1");  // an empty prefix takes the first
  EXPECT_EQ(candidates.size(), 2u);
}

TEST(ScanResultPageTest, EmptyExcludedEntryDropsNothing) {
  std::vector<std::u16string> candidates;
  // An empty fragment is found at position 0, which by the rule above keeps the link.
  ScanResultPage("<a href=\"http://a.test/\">", Lists({}, {u""}), candidates);
  EXPECT_EQ(candidates.size(), 1u);
}

TEST(ScanResultPageTest, StoredListsPreferMoviePagesAndDropEngineLinks) {
  const LinkLists lists = StoredLinkLists();
  ASSERT_FALSE(lists.preferredPrefixes.empty());
  ASSERT_FALSE(lists.excludedFragments.empty());
  for (const std::u16string& prefix : lists.preferredPrefixes)
    EXPECT_TRUE(prefix.starts_with(u"http://")) << U8(prefix);
  std::vector<std::u16string> candidates;
  const std::string page =
      "<a href=\"http://cn.bing.com/search?q=x\">b</a>"
      "<a href=\"http://www.sogou.com/link?url=1\">s</a>"
      "<a href=\"" + U8(lists.preferredPrefixes.front()) + "html/1.html\">m</a>";
  const ResultPageLinks found = ScanResultPage(page, lists, candidates);
  // The stored fragments drop both search-engine links, which leaves the movie page link as the
  // only candidate and the choice.
  EXPECT_EQ(candidates.size(), 1u);
  EXPECT_EQ(found.chosenLink, lists.preferredPrefixes.front() + u"html/1.html");
}

}  // namespace
