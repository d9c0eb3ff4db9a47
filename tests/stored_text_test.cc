/*
 * Tests the stored texts. DecodeStoredText turns each group of three characters into a UTF-16
 * unit, DecodeStoredBytes reads each unit as two bytes, and every text in stored_texts.h must
 * decode to its template file with includes expanded. The scrambler tool is also run through the
 * shell on a one-line manifest, and it must refuse templates its users cannot take with a non-zero
 * exit code and a message naming the problem.
 */
#include "stored/stored_text.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/text.h"
#include "stored/stored_text_key.h"
#include "stored_texts.h"
#include "tests/test_support.h"
#include "tools/template_includes.h"
#include "tools/text_scrambler.h"

namespace {

using namespace testing_support;

// Three stored characters for the given digits.
std::string Digits(unsigned d0, unsigned d1, unsigned d2) {
  // Each digit is stored as one character, kDigitBase plus the digit, with digits up to 63 used
  // here.
  const auto c = [](unsigned d) {
    return static_cast<char>(stored_text_key::kDigitBase + d);
  };
  return {c(d0), c(d1), c(d2)};
}

TEST(DecodeStoredTextTest, ShiftedDigitsAreCombinedByOr) {
  // Unit 0 uses the first pair: (63 << 10) | (63 << 4) | 63 sets every bit
  // from 0 to 15, with the second and third digits overlapping.
  EXPECT_EQ(DecodeStoredText(Digits(63, 63, 63)), u"\xFFFF");
  // With the first two digits zero only the third is left, so 0x41 gives 'A'.
  EXPECT_EQ(DecodeStoredText(Digits(0, 0, 0x41)), u"A");
}

TEST(DecodeStoredTextTest, LeftoverCharactersAndZeroUnitsEndTheText) {
  // This is a two-unit text as the scrambler stores it. One or two trailing characters do not make
  // a full unit and are ignored.
  const std::string a = ScrambleUnits(u"AB");
  EXPECT_EQ(DecodeStoredText(a + "1"), u"AB");
  EXPECT_EQ(DecodeStoredText(a + "12"), u"AB");
  // A zero unit ends the text, so the 'B' after it is lost.
  EXPECT_EQ(DecodeStoredText(ScrambleUnits(std::u16string(u"A\0B", 3))), u"A");
  EXPECT_EQ(DecodeStoredText(""), u"");
}

TEST(DecodeStoredTextTest, PairsRepeatEverySixUnits) {
  const std::string unit = Digits(1, 2, 3);
  std::string seven;
  // The seven groups are equal, yet unit 6 decodes like unit 0 and unit 1 does not, since the pair
  // used depends on the position modulo six.
  for (int i = 0; i < 7; ++i) seven += unit;
  const std::u16string decoded = DecodeStoredText(seven);
  ASSERT_EQ(decoded.size(), 7u);
  EXPECT_EQ(decoded[0], decoded[6]);
  EXPECT_NE(decoded[0], decoded[1]);
}

TEST(DecodeStoredTextTest, EveryUnitSurvivesScrambling) {
  std::u16string units;
  // Takes every seventh unit from 1 up to 0xFFFF, plus 0xFFFF itself. Zero is left out because it
  // would end the text.
  for (unsigned u = 1; u <= 0xFFFF; u += 7) units += static_cast<char16_t>(u);
  units += u'\xFFFF';
  EXPECT_EQ(DecodeStoredText(ScrambleUnits(units)), units);
}

TEST(DecodeStoredBytesTest, ZeroBytesEndTheText) {
  // Each unit gives its high byte, then its low byte, and the first zero byte ends the text. So
  // 0x4300 stops after 'C' and 0x0043 stops before it.
  EXPECT_EQ(DecodeStoredBytes(ScrambleUnits(u"\x4142\x4300\x4445")), u"ABC");
  EXPECT_EQ(DecodeStoredBytes(ScrambleUnits(u"\x4142\x0043")), u"AB");
  EXPECT_EQ(DecodeStoredBytes(ScrambleUnits(u"\xE9FF\x0100")), u"\xE9\xFF\x01");
}

TEST(DecodeStoredBytesTest, DecodingTwiceGivesEqualResults) {
  EXPECT_EQ(DecodeStoredBytes(stored_text::WallTemplate),
            DecodeStoredBytes(stored_text::WallTemplate));
}

// The template as stored: its includes expanded.
std::string TemplateFile(const std::string& name) {
  const std::string folder = std::string(REELBOARD_SOURCE_DIR) + "/templates";
  std::ifstream in(folder + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const ExpandedTemplate expanded = ExpandIncludes(bytes.str(), folder);
  EXPECT_EQ(expanded.error, "") << name;
  return expanded.text;
}

TEST(StoredTextsTest, EveryStoredTextDecodesToItsTemplate) {
  struct Case {
    const char* stored;
    bool wide;
    const char* file;
  };
  const Case cases[] = {
      {stored_text::WallTemplate, false, "wall.html"},
      {stored_text::DetailHead, false, "detail_head.html"},
      {stored_text::DetailEditBody, false, "detail_edit_body.html"},
      {stored_text::DetailViewTail, false, "detail_view_tail.html"},
      {stored_text::StartAddress, false, "start_address.txt"},
      {stored_text::DefaultFolderList, false, "default_folders.txt"},
      {stored_text::FolderListHead, true, "folder_list_head.txt"},
  };
  for (const Case& c : cases) {
    // Narrow texts decode byte by byte and the wide one as UTF-16 units, and both are compared as
    // UTF-8 with the expanded file.
    const std::u16string decoded =
        c.wide ? DecodeStoredText(c.stored) : DecodeStoredBytes(c.stored);
    EXPECT_EQ(U8(decoded), TemplateFile(c.file)) << c.file;
  }
}

TEST(StoredTextsTest, DefaultsSuitTheirUsers) {
  EXPECT_EQ(DecodeStoredBytes(stored_text::StartAddress), u"menu.html");
  EXPECT_EQ(DecodeStoredBytes(stored_text::DefaultFolderList),
            u"/home\n/media\n/mnt\n/srv\n");
  // The head is read back as a folder line at the next start: it must name
  // no folder, hold no tab and end its line.
  const std::u16string head = DecodeStoredText(stored_text::FolderListHead);
  EXPECT_TRUE(head.ends_with(u"\r\n"));
  EXPECT_EQ(head.find(u'\t'), std::u16string::npos);
  EXPECT_EQ(head.find(u'/'), std::u16string::npos);
}

// Runs the scrambler on one template; returns its exit code and message.
std::pair<int, std::string> Scramble(const std::string& form,
                                     const std::string& arguments,
                                     const std::string& text) {
  TempFolder folder;
  // The manifest holds one line: T, the form, the template name and its format arguments.
  WriteBytes(folder.Native("manifest.txt"),
             "T " + form + " t.html " + arguments + "\n");
  WriteBytes(folder.Native("t.html"), text);
  const std::string command = std::string(REELBOARD_SCRAMBLER) + " " +
                              folder.Native("manifest.txt") + " " +
                              folder.path() + " " + folder.Native("out.h") +
                              " 2>" + folder.Native("err");
  const int status = std::system(command.c_str());
  // WEXITSTATUS extracts the tool's exit code from the status that std::system returns, and stderr
  // was redirected into the err file.
  return {WEXITSTATUS(status), ReadBytes(folder.Native("err"))};
}

TEST(ScramblerTest, RefusesTextsTheirUsersCannotTake) {
  struct Case {
    std::string form, arguments, text, message;
  };
  // Each case must fail and name its problem: a character a byte text cannot hold, placeholders
  // that differ from the arguments in count or kind, a lone percent sign, or a missing include.
  const Case cases[] = {
      {"bytes", "-", "<p>让</p>", "U+8BA9"},
      {"bytes", "s", "<p>%s %s</p>", "\"ss\""},
      {"bytes", "s", "<p>no argument</p>", "\"\""},
      {"bytes", "s", "width: 100% %s", "lone %"},
      {"wide", "d", "%s", "\"s\""},
      {"bytes", "-", "<head><!--#include missing.html--></head>", "missing.html"},
  };
  for (const Case& c : cases) {
    const auto [code, message] = Scramble(c.form, c.arguments, c.text);
    EXPECT_NE(code, 0) << c.text;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
  // A doubled percent sign and a character reference pass in a byte text. A wide text with '-' as
  // its arguments may hold a non-ASCII character and a lone percent sign.
  EXPECT_EQ(Scramble("bytes", "s", "100%% &#x8BA9; %s").first, 0);
  EXPECT_EQ(Scramble("wide", "-", "让 100%").first, 0);
}

}  // namespace
