/*
 * Checks by example how a video file name becomes a search title: bracketed tags are cut, the text
 * is cut at release markers, dots become spaces, and the result is lower-cased.
 */
#include "catalog/title.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

using testing_support::U8;

TEST(TitleFromFileNameTest, CutsTagsMarkersAndExtension) {
  struct Case {
    std::u16string_view name;
    std::u16string_view title;
  };
  // A marker cuts wherever it is found after the start, even inside a word, so Abduction keeps
  // only its first letter; a bare 720 is kept.
  const Case cases[] = {
      {u"[DYTT]Let.the.Bullets.Fly.2010.BD.720p.mkv", u"let the bullets fly 2010"},
      {u"Birdman.2014.1080p.BluRay.mkv", u"birdman 2014"},
      {u"The.Matrix.1999.DVDRip.XviD.avi", u"the matrix 1999"},
      {u"【高清】让子弹飞.rmvb", u"让子弹飞"},
      {u"Shadow.HD.mkv", u"shadow"},
      {u"HDTV.Show.avi", u"hdtv show"},  // a marker at position 0 stays
      {u"720.avi", u"720"},
      {u"Abduction.2011.mkv", u"a"},     // "bd" inside a word still cuts
      {u"a]b[c].avi", u"a]b[c]"},         // "]" before "[": nothing removed
      {u".hidden.mkv", u"hidden"},
      {u"X-Men.mkv", u"x-men"},
      {u"[a][b]c[d].mkv", u"c"},
      {u"", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TitleFromFileName(std::u16string(c.name)), c.title) << U8(c.name);
}

}  // namespace
