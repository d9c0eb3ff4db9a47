/*
 * Tests TabHost and PageAddresses. TabHost turns the window's navigations and status texts into
 * events that TabEvents streams to tabs. PageAddresses maps working-folder files to served paths
 * and back. Each tab keeps a TabEvents::Seen marker, and Next returns only what happened since
 * that marker, or nullopt once the events are closed.
 */
#include "shell/tab_host.h"

#include <gtest/gtest.h>

#include "shell/tab_protocol.h"

namespace {

using namespace std::chrono_literals;

class TabHostTest : public testing::Test {
 protected:
  // What a tab that saw everything up to `seen` is sent now.
  std::string Sent(TabEvents::Seen& seen) { return events_.Next(seen, 0ms).value_or("closed"); }

  WorkQueue ui_;
  TabEvents events_;
  TabHost host_{ui_, events_, PageAddresses(WorkingFolder(u"/w/reel"))};
};

TEST_F(TabHostTest, PagesOfTheWorkingFolderMapBothWays) {
  const PageAddresses pages(WorkingFolder(u"/w/reel"));
  struct Case {
    std::u16string address;
    std::optional<std::string> path;
  };
  // Only menu.html, detail.html and menu_search.html directly inside the working folder are
  // served, and other files, folders and subfolders map to no path. PageFile inverts each mapping
  // that exists.
  const Case cases[] = {
      {u"/w/reel/menu.html", "/menu.html"},
      {u"/w/reel/detail.html", "/detail.html"},
      {u"/w/reel/menu_search.html", "/menu_search.html"},
      {u"/w/reel/tempdown.html", std::nullopt},  // a downloaded page
      {u"/w/reel/dirs.txt", std::nullopt},
      {u"/w/other/menu.html", std::nullopt},
      {u"/w/reel/sub/menu.html", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pages.ServedPath(c.address), c.path);
    if (c.path) {
      EXPECT_EQ(pages.PageFile(*c.path), c.address);
    }
  }
  // PageFile refuses a path without a leading slash, one with a trailing slash, and the path of
  // any page that is not served.
  for (const char* path : {"/tempdown.html", "/dirs.txt", "/", "menu.html", "/menu.html/"})
    EXPECT_FALSE(pages.PageFile(path)) << path;
}

TEST_F(TabHostTest, TheWindowsNavigationsReachEveryTabAndItsReportsTheView) {
  TabEvents::Seen seen;
  // An about: address shows the placeholder, whose markup is the text after 'about:', while the
  // current address keeps the full text.
  host_.Navigate2(u"about:<center>搜索目录中");
  EXPECT_EQ(host_.ShownPath(), tab_protocol::kPlaceholderPath);
  EXPECT_EQ(host_.PlaceholderMarkup(), u"<center>搜索目录中");
  EXPECT_EQ(host_.CurrentAddress(), u"about:<center>搜索目录中");
  EXPECT_EQ(Sent(seen), "event: navigate\ndata: {\"path\":\"/.reelboard/placeholder\","
                        "\"reload\":false}\n\n");

  host_.Navigate2(u"/w/reel/menu.html");
  host_.ShowStatusText(u"下载信息:a\"b\n");
  EXPECT_EQ(Sent(seen), "event: status\ndata: \"\\u4e0b\\u8f7d\\u4fe1\\u606f:a\\u0022b\\u000a\"\n\n"
                        "event: navigate\ndata: {\"path\":\"/menu.html\",\"reload\":false}\n\n");
  EXPECT_EQ(seen.navigation, events_.navigationSerial());
  EXPECT_EQ(Sent(seen), "") << "nothing new";

  // The tab went to the detail page by itself (back, say): the view's
  // current address follows; a reload reloads it.
  host_.OnTabShows("/detail.html");
  EXPECT_EQ(host_.CurrentAddress(), u"/w/reel/detail.html");
  // A report of an unserved page leaves the current address as it was.
  host_.OnTabShows("/tempdown.html");
  EXPECT_EQ(host_.CurrentAddress(), u"/w/reel/detail.html");
  host_.Reload();
  EXPECT_EQ(Sent(seen), "event: navigate\ndata: {\"path\":\"/detail.html\",\"reload\":true}\n\n");

  // A page outside the working folder is not shown.
  host_.Navigate2(u"/etc/passwd");
  EXPECT_EQ(Sent(seen), "");
  EXPECT_EQ(host_.CurrentAddress(), u"/w/reel/detail.html");

  events_.Close();
  EXPECT_FALSE(events_.Next(seen, 0ms));
}

TEST_F(TabHostTest, ACommandsPageGoesToItsTabOnly) {
  // Seen starts at the current navigation serial, so earlier navigations are not sent again.
  TabEvents::Seen seen{0, events_.navigationSerial()};
  host_.BeginCommand();
  host_.Navigate(u"/w/reel/detail.html");
  // Between BeginCommand and EndCommand, a navigation is handed back as the commanding tab's path
  // instead of being broadcast, yet it still becomes the current address.
  EXPECT_EQ(host_.EndCommand(), "/detail.html");
  EXPECT_EQ(host_.CurrentAddress(), u"/w/reel/detail.html");
  EXPECT_EQ(Sent(seen), "");

  host_.BeginCommand();
  EXPECT_EQ(host_.EndCommand(), std::nullopt) << "a command that shows nothing";
  host_.Navigate(u"/w/reel/menu.html");
  EXPECT_EQ(Sent(seen), "event: navigate\ndata: {\"path\":\"/menu.html\",\"reload\":false}\n\n");
}

TEST_F(TabHostTest, AStreamThatFellBehindGetsTheLatestTextOnly) {
  TabEvents::Seen seen{0, events_.navigationSerial()};
  host_.ShowStatusText(u"一");
  host_.ShowStatusText(u"二");
  // A stream that missed several status texts gets only the last one.
  EXPECT_EQ(Sent(seen), "event: status\ndata: \"\\u4e8c\"\n\n");
}

}  // namespace
