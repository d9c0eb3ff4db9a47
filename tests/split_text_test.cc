/*
 * Checks SplitText: one leading and one trailing empty piece are dropped and inner ones are kept.
 * So '\n\nb' keeps one empty piece, and empty text gives none.
 */
#include "library/split_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitTextTest, KeepsInnerEmptyPiecesOnly) {
  struct Case {
    std::u16string_view text;
    std::vector<std::u16string> pieces;
  };
  const Case cases[] = {
      {u"a\n\nb", {u"a", u"", u"b"}},
      {u"\na", {u"a"}},
      {u"a\n", {u"a"}},
      {u"", {}},
      {u"\n", {}},
      {u"\n\nb", {u"", u"b"}},
      {u"a\n\n", {u"a", u""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitText(c.text, u'\n'), c.pieces);
}

}  // namespace
