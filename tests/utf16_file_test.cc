/*
 * Checks how a data file's bytes become text. A byte-order mark selects UTF-16 little-endian,
 * UTF-16 big-endian or UTF-8, and the mark is kept as U+FEFF; text without a mark is read as the
 * cases show.
 */
#include "platform/utf16_file.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/test_support.h"

namespace {

using namespace std::string_literals;
using testing_support::U8;

TEST(DataFileTextTest, ReadsWhatEditorsSave) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
  };
  // In UTF-16 an odd final byte is dropped, unlike FromUtf16Le. The bytes of an unfinished UTF-8
  // character become lone surrogates, 0xDC00 plus each byte.
  const Case cases[] = {
      {"UTF-16LE with a mark, odd byte", "\xFF\xFE" "a\0\x01\x4E" "b"s, u"\uFEFFa\u4E01"},
      {"UTF-16BE with a mark, odd byte", "\xFE\xFF\0a\x4E\x01" "b"s, u"\uFEFFa\u4E01"},
      {"UTF-16LE without a mark", "/\0a\0\n\0"s, u"/a\n"},
      {"UTF-8 with a mark, up to a NUL", "\xEF\xBB\xBF/m/\xE4\xB8\x81\0/b"s, u"\uFEFF/m/\u4E01"},
      // A read limit may cut the last character short.
      {"UTF-8 cut in a character", "/m/\xE4\xB8\x81\xE4\xB8"s, u"/m/\u4E01\xDCE4\xDCB8"},
      {"neither", "/caf\xE9/x"s, platform::FromUtf16Le("/caf\xE9/")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::DataFileText(c.bytes), c.text)
        << c.what << ": " << U8(platform::DataFileText(c.bytes));
}

}  // namespace
