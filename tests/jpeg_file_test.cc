/*
 * Checks the JPEG completeness test on files and on bytes in memory: data counts as complete only
 * when it starts with the JPEG start marker, ends with the end marker and is strictly larger than
 * the given minimum.
 */
#include "catalog/jpeg_file.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

using namespace testing_support;

TEST(JpegFileTest, NeedsBothMarkersAndMoreThanTheMinimum) {
  // Filler of 19,996 bytes plus two 2-byte markers gives exactly 20,000, the boundary that must
  // still fail.
  const std::string middle(19'996, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    bool complete;
  };
  const Case cases[] = {
      {"exactly 20000 bytes", "\xFF\xD8" + middle + "\xFF\xD9", false},
      {"20001 bytes", "\xFF\xD8" + middle + "x\xFF\xD9", true},
      {"cut off: no end marker", "\xFF\xD8" + middle + "xxx", false},
      {"a PNG named .jpg", "\x89PNG" + middle + "\xFF\xD9", false},
      {"empty", "", false},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    WriteBytes(folder.Native("p.jpg"), c.bytes);
    EXPECT_EQ(IsCompleteJpeg(folder.Wide("p.jpg"), 20000), c.complete) << c.what;
  }
  EXPECT_FALSE(IsCompleteJpeg(folder.Wide("missing.jpg"), 0));
  EXPECT_TRUE(IsCompleteJpegData("\xFF\xD8\xFF\xD9", 0));
  EXPECT_FALSE(IsCompleteJpegData("\xFF\xD9", 0));
}

}  // namespace
