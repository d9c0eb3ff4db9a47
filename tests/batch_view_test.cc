/*
 * Checks that BatchView writes each status text to the log as one UTF-8 line, in the order shown,
 * with a newline inside a text dropped and other characters kept. An offered folder list goes to
 * the output as a line, and status shown after Finish is not written.
 */
#include "app/batch_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/text.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

// Rewinds first, because the view has left the position at the end. The whole file is then read
// back as bytes.
std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += char(c);
  return text;
}

TEST(BatchViewTest, EveryTextReachesALogAsALineInOrder) {
  std::FILE* log = std::tmpfile();
  std::FILE* output = std::tmpfile();
  RunProgress progress;
  BatchView view(log, output, progress);
  std::string expected;
  for (int i = 0; i < 5000; ++i) {  // more than is ever held back
    const std::u16string text = u"下载图片:" + platform::DecimalText(i);
    view.ShowStatus(text);
    expected += U8(text) + "\n";
  }
  view.ShowStatus(u"a\u200Bb\nc");  // control characters never break a line
  view.OfferFolderList(u"/work/dirs.txt");
  view.Finish();
  view.ShowStatus(u"after the end");
  EXPECT_EQ(Contents(log), expected + "a\u200Bbc\n");
  EXPECT_EQ(Contents(output), "/work/dirs.txt\n");
  std::fclose(log);
  std::fclose(output);
}

}  // namespace
