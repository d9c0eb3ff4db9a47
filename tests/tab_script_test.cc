/*
 * Tests the tab side. PageWithTabScript puts the script right after the opening head tag, or at
 * the very start when there is none. PlaceholderPage wraps markup in a full document, and the
 * command and report parsers accept only their exact forms.
 */
#include "shell/tab_script.h"

#include <gtest/gtest.h>

#include "shell/tab_protocol.h"

namespace {

using namespace tab_protocol;

TEST(TabScriptTest, TheScriptGoesFirstIntoTheHead) {
  const std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>"
                           "<body>x</body></html>";
  const std::string served = PageWithTabScript(page, 7);
  const size_t script = served.find("<script>");
  ASSERT_NE(script, std::string::npos);
  EXPECT_EQ(served.substr(0, script), "<!DOCTYPE html>\n<html>\n<head>\n");
  EXPECT_TRUE(served.ends_with("</script>\n\n<meta charset=\"utf-8\">\n</head><body>x</body></html>"));
  // The served script carries the page's number, 7, as the first argument of its closing call.
  EXPECT_NE(served.find("})(7, {"), std::string::npos);
  EXPECT_NE(served.find(kCommandPath), std::string::npos);

  // A page without a head gets it first of all, a placeholder a page.
  EXPECT_TRUE(PageWithTabScript("<center>x", 0).starts_with("<script>"));
  const std::string placeholder = PlaceholderPage(u"<center>搜索目录中", 3);
  EXPECT_TRUE(placeholder.starts_with("<!DOCTYPE html>")) << placeholder;
  EXPECT_NE(placeholder.find("<body>\n<center>搜索目录中\n</body>"), std::string::npos);
}

TEST(TabScriptTest, CommandsAndReportsArriveExactly) {
  // A command is a decimal number, a newline, then four hex digits per UTF-16 unit, with lone
  // surrogates kept. A report is a state, a newline and a path, and 'hidden' is refused.
  const std::optional<PageCommand> command = ParsePageCommand("7\n002f00e9dcff4e2d000a");
  ASSERT_TRUE(command);
  EXPECT_EQ(command->number, 7);
  EXPECT_EQ(command->text, std::u16string(u"/é\xDCFF中\n"));
  EXPECT_EQ(ParsePageCommand("3\n")->text, u"");
  for (const char* bad : {"", "3", "x\n0041", "3\n041", "3\n00g1", "3 \n0041"})
    EXPECT_FALSE(ParsePageCommand(bad)) << bad;

  EXPECT_EQ(ParseTabReport("background\n/menu.html")->path, "/menu.html");
  EXPECT_FALSE(ParseTabReport("background\n/menu.html")->active);
  EXPECT_TRUE(ParseTabReport("active\n/")->active);
  EXPECT_FALSE(ParseTabReport("hidden\n/"));
  EXPECT_FALSE(ParseTabReport("active"));
}

}  // namespace
