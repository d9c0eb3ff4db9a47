/*
 * Tests PercentEncode, which keeps letters and digits (é included), turns blanks into '+', and
 * writes any other unit as three %XX bytes, with each surrogate encoded alone. It also tests
 * PictureSource, which escapes only the characters that would break a picture address.
 */
#include "platform/percent_encoding.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

using testing_support::U8;

TEST(PercentEncodingTest, QueriesKeepOnlyLettersAndDigits) {
  struct Case {
    std::u16string_view text;
    std::u16string_view encoded;
  };
  const Case cases[] = {
      {u"let the bullets fly 2010 mkv", u"let+the+bullets+fly+2010+mkv"},
      {u"中", u"%E4%B8%AD"},
      {u"\u0100", u"%E0%84%80"},  // three bytes even below U+0800
      {u"a&b=c/d?", u"a%26b%3Dc%2Fd%3F"},
      {u"é\t", u"é+"},
      {u"\xD83C\xDFAC", u"%ED%A0%BC%ED%BE%AC"},  // each surrogate by itself
  };
  for (const Case& c : cases) EXPECT_EQ(platform::PercentEncode(c.text), c.encoded) << U8(c.text);
}

TEST(PercentEncodingTest, PictureSourcesEncodeAddressSyntax) {
  EXPECT_EQ(platform::PictureSource(u"/m/#1 100%?.thumb.jpg"),
            u"/m/%231 100%25%3F.thumb.jpg");
  EXPECT_EQ(platform::PictureSource(u"/m/a\\b\nc\xDCFF让.jpg"),
            u"/m/a%5Cb%0Ac%FF让.jpg");
  EXPECT_EQ(platform::PictureSource(u""), u"");
}

}  // namespace
