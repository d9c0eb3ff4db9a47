/*
 * Tests the page escapers: HTML escaping of five characters, doubling of backslashes, and
 * script-string escaping. The script escaper must keep any path exact, writing quotes, line
 * breaks, U+2028, U+2029 and lone surrogates as backslash escapes, while a valid surrogate pair
 * stays as it is.
 */
#include "pages/escape.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

using testing_support::U8;

TEST(EscapeTest, HtmlEscapesTheFiveMarkupCharacters) {
  EXPECT_EQ(EscapeHtml(u"O'Brien & <b>\"x\"</b> 让"),
            u"O&#39;Brien &amp; &lt;b&gt;&quot;x&quot;&lt;/b&gt; 让");
}

TEST(EscapeTest, BackslashesAreDoubled) {
  EXPECT_EQ(EscapeBackslashes(u"\\\\nas\\a b\\"), u"\\\\\\\\nas\\\\a b\\\\");
}

TEST(EscapeTest, ScriptStringsCarryAnyPathUnchanged) {
  struct Case {
    std::u16string_view text;
    std::u16string_view escaped;
  };
  const Case cases[] = {
      {u"d:\\movies\\a.mkv", u"d:\\\\movies\\\\a.mkv"},  // Windows-style unchanged
      {u"/m/say \"hi\".mkv", u"/m/say \\\"hi\\\".mkv"},
      {u"/m/line\nbreak\r.mkv", u"/m/line\\nbreak\\r.mkv"},
      {u"/m/\u2028\u2029", u"/m/\\u2028\\u2029"},
      {u"/m/bad\xDCFF.mkv", u"/m/bad\\uDCFF.mkv"},
      {u"/m/\xD83C\xDFAC.mkv", u"/m/\xD83C\xDFAC.mkv"},  // a valid pair stays
      {u"/m/it's.mkv", u"/m/it's.mkv"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EscapeScriptString(c.text), c.escaped) << U8(c.text);
}

}  // namespace
