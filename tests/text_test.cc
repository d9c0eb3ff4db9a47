/*
 * Checks the platform text helpers by example: printf-style formatting from an argument list,
 * per-code-unit lower-casing, trimming, one-pass replacement, UTF-16LE byte conversion, the
 * reversible mapping between native byte paths and UTF-16 paths, code-page decoding, splitting and
 * character replacement. Each test compares a helper's whole result with a fixed string, so the
 * expected strings also pin down the edge cases.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/path_encoding.h"

namespace {

using platform::FormatText;

TEST(FormatTextTest, ConsumesArgumentsInOrder) {
  EXPECT_EQ(FormatText(u" %d 部视频 %s", {37, u"notice"}), u" 37 部视频 notice");
  // %% yields one percent sign and uses no argument, so 3 still goes to the %d.
  EXPECT_EQ(FormatText(u"100%% of %d", {3}), u"100% of 3");
  // A conversion without its argument gives nothing; an unknown one and a
  // percent sign at the very end stay as written.
  EXPECT_EQ(FormatText(u"[%s%s]", {u"x"}), u"[x]");
  EXPECT_EQ(FormatText(u"%x %", {}), u"%x %");
}

TEST(FormatTextTest, NegativeAndLargeNumbers) {
  // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
  // int, and negating it would give a long.
  EXPECT_EQ(FormatText(u"%d|%d|%d", {0, -2147483647 - 1, 2147483647}),
            u"0|-2147483648|2147483647");
}

TEST(TextTest, LowerCasesPerCodeUnitUnderUtf8Locale) {
  // Each UTF-16 unit is mapped on its own: Ä, Ö, Σ and Α get their lower-case forms, while '/',
  // ':' and spaces pass through.
  EXPECT_EQ(platform::ToLower(u"D:/Movies/ÄÖ ΣΑ Film.MKV"),
            u"d:/movies/äö σα film.mkv");
  // Lone surrogates (escaped file-name bytes) and CJK stay as they are.
  EXPECT_EQ(platform::ToLower(u"\xDCFF让A"), u"\xDCFF让a");
}

TEST(TextTest, TrimsEveryKindOfWhiteSpace) {
  EXPECT_EQ(platform::TrimSpace(u"\u3000 \t/media/films\r\n"), u"/media/films");
  EXPECT_EQ(platform::TrimSpace(u" \r\n\t"), u"");
}

TEST(TextTest, ReplaceAllIsOnePassLeftToRight) {
  std::u16string text = u"aaa-a";
  // Trace: the "aa" at index 0 becomes "a" and the search resumes after it in the original text,
  // where "a-a" has no "aa", giving "aa-a".
  platform::ReplaceAll(text, u"aa", u"a");
  EXPECT_EQ(text, u"aa-a");  // the replacement is not searched again
  platform::RemoveAll(text, u"a");
  EXPECT_EQ(text, u"-");
}

TEST(TextTest, Utf16LeBytesKeepAnOddLastByteAsLowByte) {
  // Five bytes give three units: A\0 and B\0 make 'A' and 'B', and the lone final 'C' becomes a
  // unit whose high byte is zero.
  EXPECT_EQ(platform::FromUtf16Le(std::string("A\0B\0C", 5)), u"ABC");
  // 让 is U+8BA9, so its low byte comes first.
  EXPECT_EQ(platform::ToUtf16Le(u"让"), std::string("\xA9\x8B", 2));
}

TEST(PathEncodingTest, EveryByteStringSurvivesTheRoundTrip) {
  // Covers valid UTF-8 and malformed kinds: stray bytes, a cut sequence, an encoded surrogate, an
  // overlong form, and a continuation byte after a valid four-byte character; each must come back
  // byte for byte.
  const std::string names[] = {
      "plain.mkv", "让子弹飞.mkv", "bad\xFF\xFE.mkv", "cut\xE4\xB8.mkv",
      "surrogate\xED\xA0\x80.mkv", "overlong\xC0\xAF.mkv", "emoji\xF0\x9F\x8E\xAC",
      "mix\xF0\x9F\x8E\xAC\x80"};
  for (const std::string& name : names)
    EXPECT_EQ(platform::NativeFromPath(platform::PathFromNative(name)), name)
        << name;
  // A byte that is not valid UTF-8 maps to the lone surrogate 0xDC00 plus the byte, here 0xDCFF,
  // while valid UTF-8 decodes normally.
  EXPECT_EQ(platform::PathFromNative("a\xFF"), u"a\xDCFF");
  EXPECT_EQ(platform::PathFromNative("让"), u"让");
}

TEST(PathEncodingTest, JoinAddsOneSeparator) {
  EXPECT_EQ(platform::JoinPath(u"/media", u"a.mkv"), u"/media/a.mkv");
  // No second separator is added when the folder already ends in '/'.
  EXPECT_EQ(platform::JoinPath(u"/", u"a.mkv"), u"/a.mkv");
}

TEST(CodePageTest, DecodesEachCharacterSet) {
  struct Case {
    std::string bytes;
    platform::CodePage codePage;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\xC8\xC3\xD7\xD3\xB5\xAF\xB7\xC9", platform::CodePage::kGbk, u"让子弹飞"},
      {"\xC5\xFD\xA4\x6C\xBC\x75\xAD\xB8", platform::CodePage::kBig5, u"讓子彈飛"},
      {"\xE8\xAE\xA9x", platform::CodePage::kUtf8, u"让x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::DecodeCodePage(c.bytes, c.codePage), c.expected);
}

TEST(CodePageTest, InvalidSequencesBecomeReplacementAndDecodingGoesOn) {
  // The literal is split so b is not read as another hex digit of \xFF. A byte no GBK character
  // starts with, and a lead byte left without its trail byte, each give one U+FFFD, and decoding
  // continues after them.
  EXPECT_EQ(platform::DecodeCodePage("a\xFF" "b\xC8", platform::CodePage::kGbk),
            u"a\uFFFDb\uFFFD");
  // An unfinished three-byte sequence gives U+FFFD once for each of its two bytes, and decoding
  // resumes at x.
  EXPECT_EQ(platform::DecodeCodePage("\xE8\xAE" "x\xE8\xAE\xA9",
                                     platform::CodePage::kUtf8),
            u"\uFFFD\uFFFDx让");
  EXPECT_EQ(platform::DecodeCodePage("", platform::CodePage::kBig5), u"");
}

// An empty piece is dropped only when it comes from a separator at the very start or very end, so
// "\n\nb" loses just one of its two leading empty pieces and a lone separator gives no pieces.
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
  for (const Case& c : cases) EXPECT_EQ(platform::SplitText(c.text, u'\n'), c.pieces);
}

TEST(ReplaceCharWithSpaceTest, CountsReplacementsAndIgnoresSpace) {
  std::u16string text = u"a.b.c";
  // The return value is the number of characters replaced, here the two dots.
  EXPECT_EQ(platform::ReplaceCharWithSpace(text, u'.'), 2);
  EXPECT_EQ(text, u"a b c");
  // Replacing a space with a space counts nothing.
  EXPECT_EQ(platform::ReplaceCharWithSpace(text, u' '), 0);
  EXPECT_EQ(text, u"a b c");
}

}  // namespace
