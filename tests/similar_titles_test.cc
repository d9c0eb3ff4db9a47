#include "pages/similar_titles.h"

#include <gtest/gtest.h>

#include "pages/poster_tile.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

TEST(SimilarTitleTest, SharedPartMustBeLongOnItsOwnOrAgainstTheReference) {
  struct Case {
    std::u16string candidate, reference;
    bool similar;
  };
  const Case cases[] = {
      // The whole reference and a digit: 4 characters, 100 percent.
      {u"让子弹飞2", u"让子弹飞", true},
      // Three shared characters: enough above a fifth of the reference ...
      {u"abc", u"abcdefghijkl", true},
      // ... not at exactly a fifth, nor with two characters.
      {u"abc", u"abcdefghijklmno", false},
      {u"ab", u"abcdefghijkl", false},
      // Six characters are enough whatever the reference's length; five not.
      {u"xabcdefx", u"abcdef" + std::u16string(34, u'z'), true},
      {u"xabcdex", u"abcde" + std::u16string(35, u'z'), false},
      // Short references: more than 40 percent, even below three characters.
      {u"a", u"ab", true},
      {u"ab", u"abcde", false},
      {u"abc", u"abcde", true},
      // Letter case counts.
      {u"DARK CITY", u"dark city", false},
      // What release names share is not taken into account.
      {u"the matrix", u"the godfather", false},
      {u"movie 2010.1080p", u"film 2010.1080p", false},
      {u"加长版", u"夜宴加长版", false},
      {u"双语字幕", u"花样年华双语字幕", false},
      {u"", u"abc", false},
      {u"abc", u"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSimilarTitle(c.candidate, c.reference), c.similar)
        << U8(c.candidate) << " / " << U8(c.reference);
}

TEST(SimilarTitleTest, OfEquallyLongPartsTheOneEndingFirstInTheCandidateCounts) {
  // "abcd" and "1234" are both shared; only the letters survive stripping.
  EXPECT_TRUE(IsSimilarTitle(u"abcd1234", u"abcdzz1234"));
  EXPECT_FALSE(IsSimilarTitle(u"1234abcd", u"abcdzz1234"));
  SimilarTitleMatcher matcher(u"xyz.abc.xyz");
  EXPECT_EQ(matcher.LongestCommonPart(u"abc xyz"), u"abc");
  EXPECT_EQ(matcher.LongestCommonPart(u"q"), u"");
}

TEST(SimilarTitleTest, OneMatcherServesManyCandidates) {
  SimilarTitleMatcher matcher(u"let the bullets fly");
  const struct {
    std::u16string_view candidate;
    bool similar;
  } cases[] = {
      {u"let the bullets fly 2010", true},
      {u"fly", false},
      {u"the bullet", true},  // "bullet" is left of "the bullet"
      {u"let it be", false},
      {u"bullets fly", true},
  };
  for (const auto& c : cases) EXPECT_EQ(matcher.Matches(c.candidate), c.similar) << U8(c.candidate);
}

TEST(SimilarTitleTilesTest, TilesOfEverySimilarMovieUnlessOnlyOne) {
  MovieCollection collection(UnusedWorkingFolder());
  for (const char16_t* title : {u"让子弹飞", u"无关的片子", u"让子弹飞 续集"}) {
    MovieRecord& movie = collection.movies.emplace_back();
    movie.fileTitle = title;
    movie.fileName = movie.fileTitle + u".mkv";
    movie.folder = u"/films";
    movie.path = u"/films/" + movie.fileName;
  }
  const std::vector<MovieRecord>& movies = collection.movies;
  EXPECT_EQ(SimilarTitleTiles(collection, u"让子弹飞"),
            PosterTile(movies[0]) + PosterTile(movies[2]));
  EXPECT_EQ(SimilarTitleTiles(collection, u"无关的片子"), u"");
  EXPECT_EQ(SimilarTitleTiles(collection, u"完全不同"), u"");
}

}  // namespace
