/*
 * Checks FitToColumns. Chinese characters take two columns and ASCII one, and a character that
 * would pass the limit ends the text. The byte-order mark, carriage return, newline and tab are
 * dropped.
 */
#include "platform/terminal.h"

#include <gtest/gtest.h>

namespace {

TEST(FitToColumnsTest, CountsWideCharactersTwiceAndDropsControls) {
  struct Case {
    std::u16string_view text;
    int columns;
    std::u16string_view fitted;
  };
  const Case cases[] = {
      {u"下载信息:film", 20, u"下载信息:film"},
      {u"下载信息:film", 9, u"下载信息:"},
      {u"下载信息:film", 8, u"下载信息"},
      {u"下载信息:film", 7, u"下载信"},
      {u"\uFEFF/tmp/movies\r", 80, u"/tmp/movies"},
      {u"a\nb\tc", 80, u"abc"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::FitToColumns(c.text, c.columns), c.fitted) << c.columns;
}

}  // namespace
