/*
 * Checks that FileUriOf and PathOfFileUri turn a path into a file URI and back unchanged. It
 * checks that IsOwnPage accepts the three page names directly in the working folder, reached by
 * file URI with no host or localhost, and refuses downloaded pages, subfolders, queries, other
 * hosts and other schemes. It also checks that IsWebAddress accepts http and https in any case.
 */
#include "desktop/page_address.h"

#include <gtest/gtest.h>

#include "platform/path_encoding.h"
#include "platform/shell.h"

namespace {

// A space, a # and a non-ASCII character in the folder name must all be percent-encoded.
const WorkingFolder kFolder(u"/home/me/片 #1");

TEST(PageAddressTest, FileUrisNameTheSameFileAgain) {
  const std::u16string paths[] = {
      u"/home/me/片 #1/menu.html",
      u"/a/100% Wolf?.html",
      platform::PathFromNative("/a/Caf\xe9 Noir.html"),  // not UTF-8
  };
  for (const std::u16string& path : paths) {
    const std::string uri = FileUriOf(path);
    SCOPED_TRACE(uri);
    EXPECT_TRUE(uri.starts_with("file:///"));
    EXPECT_EQ(PathOfFileUri(uri), path);
    // An empty fragment is ignored.
    EXPECT_EQ(PathOfFileUri(uri + "#"), path);
  }
}

TEST(PageAddressTest, OnlyTheProgramsOwnPagesOfTheWorkingFolder) {
  // kFolder as a file URI, with its UTF-8 bytes, the space and the # percent-encoded.
  const std::string folder = "file:///home/me/%E7%89%87%20%231";
  const struct {
    std::string uri;
    bool own;
  } cases[] = {
      {folder + "/menu.html", true},
      {folder + "/menu.html#", true},
      {folder + "/detail.html", true},
      {folder + "/menu_search.html", true},
      {"file://localhost/home/me/%E7%89%87%20%231/menu.html", true},
      // Downloaded pages share the folder and must never drive the program.
      {folder + "/tempsearch.html", false},
      {folder + "/tempdown.html", false},
      {folder + "/sub/menu.html", false},
      {folder + "/menu.html?x", false},
      {"file:///home/me/menu.html", false},
      {"file://elsewhere/home/me/%E7%89%87%20%231/menu.html", false},
      {"http://localhost/home/me/%E7%89%87%20%231/menu.html", false},
      {"about:blank", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsOwnPage(kFolder, c.uri), c.own) << c.uri;
}

TEST(PageAddressTest, WebAddressesAreHttpOnly) {
  const struct {
    const char* uri;
    bool web;
  } cases[] = {
      {"http://example.com/film", true},
      {"HTTPS://example.com/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com/", false},
      {"example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::IsWebAddress(c.uri), c.web) << c.uri;
}

}  // namespace
