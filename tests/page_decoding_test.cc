/*
 * Tests the page decoding helpers. DecodePage turns downloaded bytes into UTF-16 by a charset
 * declaration found near the start, with GBK as the default. FindContentRegion finds the dense
 * stretch of visible text inside a page body with a sliding window. HtmlToText keeps the text
 * between tags up to the last tag and stops at download sections. ReplaceEntities replaces a fixed
 * set of named references. Each test is a table of cases that pins down the edges of these
 * routines.
 */
#include "web/page_decoding.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

using testing_support::U16;
using testing_support::U8;

constexpr char kGbkTitle[] = "\xC8\xC3\xD7\xD3\xB5\xAF\xB7\xC9";     // 让子弹飞
constexpr char kBig5Title[] = "\xC5\xFD\xA4\x6C\xBC\x75\xAD\xB8";    // 讓子彈飛
constexpr char kUtf8Title[] = "\xE8\xAE\xA9\xE5\xAD\x90\xE5\xBC\xB9\xE9\xA3\x9E";

TEST(DecodePageTest, DeclaredCharsetChoosesTheDecoding) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string_view decoded;
  };
  // 600 blanks push a later declaration past the first 512 characters that are searched.
  const std::string padding(600, ' ');
  // The name must come directly after charset= and be utf-8 or big5, in any case. A leading quote,
  // a missing hyphen or a trailing semicolon all fall back to GBK.
  const Case cases[] = {
      {"no declaration: GBK", std::string("<p>") + kGbkTitle, u"<p>让子弹飞"},
      {"big5", std::string("<meta charset=big5>") + kBig5Title,
       u"<meta charset=big5>讓子彈飛"},
      {"UTF-8 in capitals, quoted content",
       std::string("<meta content=\"text/html; charset=UTF-8\">") + kUtf8Title,
       u"<meta content=\"text/html; charset=UTF-8\">让子弹飞"},
      {"quote right after charset=: GBK",
       std::string("<meta charset=\"utf-8\">") + kGbkTitle,
       u"<meta charset=\"utf-8\">让子弹飞"},
      {"utf8 without hyphen: GBK", std::string("<meta charset=utf8>") + kGbkTitle,
       u"<meta charset=utf8>让子弹飞"},
      {"big5 followed by a semicolon: GBK",
       std::string("<meta content=\"text/html;charset=big5;\">") + kGbkTitle,
       u"<meta content=\"text/html;charset=big5;\">让子弹飞"},
      {"a NUL byte ends the page", std::string("ab\0cd", 5), u"ab"},
      {"empty", "", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodePage(c.bytes), c.decoded) << c.what;

  // A declaration beyond the first 512 characters is not seen.
  const std::string late = padding + "<meta charset=utf-8>" + kUtf8Title;
  EXPECT_FALSE(DecodePage(late).ends_with(u"让子弹飞"));
  // A charset= at the very end leaves an empty name.
  EXPECT_EQ(DecodePage(std::string(kGbkTitle) + "charset="), u"让子弹飞charset=");
}

// A page of `length` characters with visible text in [from, to) and blanks
// elsewhere, inside <body>.
std::u16string PageWithText(size_t length, size_t from, size_t to) {
  std::u16string page(length, u' ');
  // Overwrites the first six blanks so the text that follows lies inside the body, where visible
  // characters are counted.
  page.replace(0, 6, u"<body>");
  for (size_t i = from; i < to; ++i) page[i] = u'字';
  return page;
}

TEST(FindContentRegionTest, ShortPagesAreNeverMeasured) {
  // A page of 409 characters is too short to be measured, even when every character is text.
  EXPECT_FALSE(FindContentRegion(std::u16string(409, u'字')).found);
  const ContentRegion empty = FindContentRegion(u"");
  EXPECT_FALSE(empty.found);
  EXPECT_EQ(empty.length, 0);
}

TEST(FindContentRegionTest, FindsTheDenseStretchBetweenRiseAndFall) {
  // Text at 1000..1599: the window (i-199..i+200) first holds 50 visible
  // characters at i = 849 and holds fewer again from i = 1750.
  const ContentRegion region = FindContentRegion(PageWithText(3000, 1000, 1600));
  // The 400-character window gives both ends of the region: it starts at the first index whose
  // window holds 50 visible characters and ends where the count falls back. That makes a length of
  // 1750 - 849 = 901.
  ASSERT_TRUE(region.found);
  EXPECT_EQ(region.start, 849);
  EXPECT_EQ(region.length, 1750 - 849);
}

TEST(FindContentRegionTest, NeedsOneWindowMoreThanHalfText) {
  // Every second character visible: windows hold 200 of 400, not enough.
  std::u16string page = PageWithText(3000, 0, 0);
  // Alternating characters from 1000 to 1798 give at most 200 per window, which is exactly half.
  for (size_t i = 1000; i < 1800; i += 2) page[i] = u'字';
  EXPECT_FALSE(FindContentRegion(page).found);
  // For i = 1401 the window 1202..1601 now holds the 200 even positions plus 1401, so 201
  // characters, which is more than half.
  page[1401] = u'字';
  EXPECT_TRUE(FindContentRegion(page).found);
}

TEST(FindContentRegionTest, DenseFromTopToBottomHasNoRegion) {
  std::u16string page(3000, u'字');
  page.replace(0, 6, u"<body>");
  // Text from top to bottom never rises and then falls back, so there is no region to bound.
  EXPECT_FALSE(FindContentRegion(page).found);
}

TEST(FindContentRegionTest, OfTwoEqualStretchesTheFirstWins) {
  std::u16string page = PageWithText(5000, 1000, 1500);
  for (size_t i = 3000; i < 3500; ++i) page[i] = u'字';
  const ContentRegion region = FindContentRegion(page);
  ASSERT_TRUE(region.found);
  // Two stretches of 500 characters: the region starts in the first one, at 1000..1499, and not in
  // the one at 3000.
  EXPECT_LT(region.start, 1500);
}

// The letter x counts as visible text. Body and script tags are matched in any case, and text
// inside a tag's attribute is not counted.
TEST(FindContentRegionTest, ScriptsAndTheHeadNeverCountAsText) {
  const std::u16string before(1000, u' ');
  const std::u16string letters(1500, u'x');
  const std::u16string after(2000, u' ');
  struct Case {
    const char* what;
    std::u16string page;
    bool found;
  };
  const Case cases[] = {
      {"plain text in the body", u"<body>" + before + letters + after, true},
      {"before <body>", before + letters + u"<BODY>" + after, false},
      {"inside a script", u"<body>" + before + u"<SCRIPT>" + letters + u"</script>" + after,
       false},
      {"a script that never ends blanks nothing",
       u"<body>" + before + u"<script>" + letters + after, true},
      {"inside a tag", u"<body>" + before + u"<p title='" + letters + u"'>" + after, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindContentRegion(c.page).found, c.found) << c.what;
}

// The text after the last tag is dropped. br in each form becomes CR LF, raw line breaks are
// removed, and only lower-case &nbsp; becomes a blank. A page with no tag gives empty.
TEST(HtmlToTextTest, KeepsTextBetweenTagsUntilTheLastTag) {
  struct Case {
    std::u16string_view markup;
    std::u16string_view text;
  };
  const Case cases[] = {
      {u"one<b>two</b>three", u"onetwo"},
      {u"a<br>b<BR/>c<br />d<p>", u"a\r\nb\r\nc\r\nd"},
      {u"line\r\nsame&nbsp;line<p>", u"linesame line"},
      {u"x &NBSP; &amp;<p>", u"x &NBSP; &amp;"},
      {u"a < b and c > d<p>", u"a  d"},  // a stray '<' swallows up to '>'
      {u"no tags at all", u""},
      {u"a<unclosed", u"a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HtmlToText(std::u16string(c.markup)), c.text) << U8(c.markup);
}

TEST(HtmlToTextTest, DownloadSectionsEndTheTextAndDatesAreLeftOut) {
  // The paragraph starting 发布时间 is left out and the text goes on. 下载地址 ends it, and so does 快车下载
  // in the second call.
  EXPECT_EQ(HtmlToText(u"简介<p>发布时间：2010<p>剧情<p>下载地址：<a>ftp</a>后记<p>"),
            u"简介剧情");
  EXPECT_EQ(HtmlToText(u"a<p>快车下载<p>b<p>"), u"a");
}

// Only the listed names, in lower case and with a closing semicolon, are replaced. &amp;, &lt;,
// &quot; and &nbsp; stay as written, and so do bare ampersands.
TEST(ReplaceEntitiesTest, ReplacesOnlyTheKnownReferences) {
  const auto replaced = [](std::u16string text) {
    ReplaceEntities(text);
    return text;
  };
  EXPECT_EQ(replaced(u"A&hellip;&eacute;&Aacute;&uuml;&times;"), u"A…éÁü×");
  EXPECT_EQ(replaced(u"&amp;&lt;&quot;&nbsp;&HELLIP;&hellip"),
            u"&amp;&lt;&quot;&nbsp;&HELLIP;&hellip");
  EXPECT_EQ(replaced(u"&&ldquo;x&rdquo;&"), u"&“x”&");
}

}  // namespace
