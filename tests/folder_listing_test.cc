#include "platform/folder_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/test_support.h"

namespace {

using testing_support::U8;

TEST(ListsBeforeTest, ComparesUpperCasedUtf16Units) {
  struct Case {
    std::u16string_view first;
    std::u16string_view second;
  };
  // Each pair in listing order.
  const Case cases[] = {
      {u"a.mkv", u"B.mkv"},            // letter case does not count
      {u"Z.mkv", u"_a.mkv"},           // 'Z' < '_' < 'a'
      {u"B-sub", u"b.mkv"},            // '-' < '.'
      {u"film.mkv.1.jpg", u"film.mkv.jpg"},
      {u"film", u"film.mkv"},          // a prefix first
      {u"episode 03.mkv", u"Episode 04.mkv"},
      {u"ÉTÉ", u"étéz"},
      {u"Zebra", u"éclair"},           // 'É' is above every Latin capital
      {u"\U0001D49C.mkv", u"\uFF21.mkv"},  // surrogates below U+FF21
      {u"FILM.mkv", u"film.mkv"},      // only letter case differs: by units
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(platform::ListsBefore(c.first, c.second)) << U8(c.first) << " | " << U8(c.second);
    EXPECT_FALSE(platform::ListsBefore(c.second, c.first)) << U8(c.first) << " | " << U8(c.second);
  }
  EXPECT_FALSE(platform::ListsBefore(u"same", u"same"));
}

}  // namespace
