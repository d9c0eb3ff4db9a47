/*
 * Tests ExtractFields by building region markup from lines and applying the result to a
 * MovieRecord. Region wraps each line between tags so that every line is its own segment. A line
 * that matches a label lands in its field unchanged; any other line joins the synopsis with a
 * trailing newline. The cases cover which labels map to which fields, lines too long to count as
 * labels, repeated labels, whitespace trimming, and entity references, which are replaced only in
 * the synopsis.
 */
#include "web/info_fields.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

using testing_support::U8;

// Markup as a region arrives: the text before each tag is a segment, and a
// final tag keeps the last line.
std::u16string Region(std::initializer_list<std::u16string_view> lines) {
  // For {u"a"} the markup is "<p>a<br>\n<p>".
  std::u16string markup = u"<p>";
  for (std::u16string_view line : lines) {
    markup += line;
    markup += u"<br>\n";
  }
  return markup + u"<p>";
}

TEST(ExtractFieldsTest, LabelTableAssignsLinesToFields) {
  struct Case {
    std::u16string_view line;
    std::u16string MovieRecord::*field;  // nullptr: the synopsis
  };
  const Case cases[] = {
      {u"◎国　　家　中国大陆", &MovieRecord::CountryOfOrigin},
      {u"【中文名】让子弹飞", &MovieRecord::Title},
      {u"中文简介：一部电影", nullptr},
      {u"◎IMDB评分  8.1/10", &MovieRecord::Rating},
      {u"imdb 8.1", nullptr},
      {u"◎片　　名　Let the Bullets Fly", &MovieRecord::OriginalTitle},
      {u"片名的由来是一句台词", nullptr},
      {u"片名中的子弹", nullptr},
      {u"片名&amp;别名", nullptr},
      {u"◎地　　区　香港", &MovieRecord::CountryOfOrigin},
      {u"◎出品年代　2010", &MovieRecord::ProductionYear},
      {u"◎年　　代　2010", &MovieRecord::ProductionYear},
      {u"◎类　　别　剧情", &MovieRecord::Genres},
      {u"類別：劇情", nullptr},          // traditional first character
      {u"类別：剧情", &MovieRecord::Genres},
      {u"◎影片类型　喜剧", &MovieRecord::Genres},
      {u"◎英文名　x", &MovieRecord::OriginalTitle},
      {u"◎别　　名　y", &MovieRecord::OriginalTitle},
      {u"◎译　　名　让子弹飞", &MovieRecord::Title},
      {u"国", nullptr},                   // shorter than any label
  };
  for (const Case& c : cases) {
    MovieRecord record;
    ExtractFields(Region({c.line})).ApplyTo(record);
    // A labelled line leaves no prose, so ApplyTo stores kNothingFound as the synopsis.
    if (c.field == nullptr) {
      EXPECT_EQ(record.Overview, std::u16string(c.line) + u"\n") << U8(c.line);
    } else {
      EXPECT_EQ(record.*c.field, c.line) << U8(c.line);
      EXPECT_EQ(record.Overview, kNothingFound) << U8(c.line);
    }
  }
}

// A 254-unit label line stays out of the synopsis, while a 255-unit one is prose. Each labelled
// line overrides the previous one, so the trimmed second line wins the title, and OriginalTitle,
// never matched, keeps "kept". Blank lines are dropped and entities in the prose are replaced.
TEST(ExtractFieldsTest, LongLinesAreProseAndTheLastLabelWins) {
  const std::u16string labelled254 = u"◎译名" + std::u16string(251, u'x');
  const std::u16string labelled255 = labelled254 + u"x";
  MovieRecord record;
  record.OriginalTitle = u"kept";
  ExtractFields(Region({labelled254, u"  ◎译　　名　第二个  ", labelled255, u"第一行",
                        u"&hellip;结束&eacute;", u"   "}))
      .ApplyTo(record);
  EXPECT_EQ(record.Title, u"◎译　　名　第二个");
  EXPECT_EQ(record.OriginalTitle, u"kept");
  EXPECT_EQ(record.Overview, labelled255 + u"\n第一行\n…结束é\n");
}

// Field lines keep the &eacute; reference as written, while the same text in the synopsis becomes
// é.
TEST(ExtractFieldsTest, ReferencesStayInFieldsButNotInTheSynopsis) {
  MovieRecord record;
  ExtractFields(Region({u"◎片　　名　Am&eacute;lie", u"Am&eacute;lie"})).ApplyTo(record);
  EXPECT_EQ(record.OriginalTitle, u"◎片　　名　Am&eacute;lie");
  EXPECT_EQ(record.Overview, u"Amélie\n");
}

}  // namespace
