// One movie's information fetch against a loopback web: engines, movie
// pages, and the files the fetch leaves behind.
#include "web/info_fetch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "catalog/info_file.h"
#include "platform/files.h"
#include "tests/web_fixture.h"

namespace {

using namespace testing_support;

// Registered under its whole url, which is how the test server keys a proxy request.
constexpr char kMoviePage[] = "http://www.dytt8.net/html/gndy/1.html";

// SidecarFile names a file beside the test video in work_. InfoFileRecord reads the saved info
// file into a copy of movie_, so a test can see what was written without disturbing movie_.
class InfoFetchTest : public WebTest {
 protected:
  std::string SidecarFile(const char* suffix) const {
    return work_.Native(std::string("films/让子弹飞/let.the.bullets-fly.2010.mkv") + suffix);
  }
  MovieRecord InfoFileRecord() const {
    MovieRecord read = movie_;
    ReadInfoFile(read);
    return read;
  }
};

// Bing lists another link before the movie page, yet only the movie page is fetched. Each field
// keeps its whole labelled line from the GBK page, and Sogou is never asked.
TEST_F(InfoFetchTest, PreferredBingLinkFillsTheRecordAndSogouIsNotAsked) {
  const std::string bingPage = ResultPage({"http://other.test/a.html", kMoviePage});
  const std::string moviePage = Encode(InfoPage(u"让子弹飞"), "GBK");
  web_.Respond(kBing, 200, bingPage);
  web_.Respond(kMoviePage, 200, moviePage);

  EXPECT_EQ(FetchMovieInfo(movie_, context_), 1);

  EXPECT_EQ(movie_.Title, u"◎译　　名　让子弹飞");
  EXPECT_EQ(movie_.OriginalTitle, u"◎片　　名　Let the Bullets Fly");
  EXPECT_EQ(movie_.CountryOfOrigin, u"◎国　　家　中国大陆");
  EXPECT_EQ(movie_.ProductionYear, u"◎年　　代　2010");
  EXPECT_EQ(movie_.Genres, u"◎类　　别　剧情/喜剧");
  EXPECT_EQ(movie_.Rating, u"◎IMDB评分  7.3/10");
  EXPECT_TRUE(movie_.Overview.starts_with(u"◎简　　介\n民国年间")) << U8(movie_.Overview);
  EXPECT_NE(movie_.Overview.find(u"…"), std::u16string::npos);
  EXPECT_EQ(movie_.Overview.find(u"ftp"), std::u16string::npos);
  EXPECT_EQ(movie_.infourl, U16(kMoviePage));
  EXPECT_EQ(movie_.movieurl, u"ftp://dl.test/1.rmvb`");
  EXPECT_EQ(movie_.picurl, u"http://pics.test/top.jpg`http://pics.test/poster.jpg`");

  EXPECT_EQ(RequestsFor(kSogou), 0);
  EXPECT_EQ(RequestsFor("http://other.test/a.html"), 0);
  const std::vector<ReceivedRequest> requests = web_.requests();
  ASSERT_FALSE(requests.empty());
  // Dots and hyphens became spaces, and the folder's name joined the words.
  EXPECT_EQ(requests[0].target,
            std::string(kBing) + "?q=Let+the+Bullets+Fly+2010+mkv+%E8%AE%A9%E5%AD%90%E5%BC%B9%E9%A3%9E");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");

  // Three copies stay behind: the result page and the movie page beside the video, and the last
  // download as tempdown.html in the work folder.
  EXPECT_EQ(ReadBytes(SidecarFile(".search.htm")), bingPage);
  EXPECT_EQ(ReadBytes(SidecarFile(".info.htm")), moviePage);
  EXPECT_EQ(ReadBytes(work_.Native("tempdown.html")), moviePage);
  // Reading the info file cleans the label off, so the file yields the bare title while movie_
  // keeps the full line.
  EXPECT_EQ(InfoFileRecord().Title, u"让子弹飞");
}

// Each case encodes the same page in another character set and, apart from GBK, declares it in the
// head. The title must come back as it was before encoding.
TEST_F(InfoFetchTest, EachDeclaredCharacterSetIsDecoded) {
  struct Case {
    const char* characterSet;
    std::u16string_view head;
    std::u16string_view title;
  };
  const Case cases[] = {
      {"GBK", u"", u"让子弹飞"},
      // Simplified characters of the page have no Big5 form and become '?'.
      {"BIG5//TRANSLIT",
       u"<meta http-equiv=Content-Type content=\"text/html; charset=big5\">", u"讓子彈飛"},
      {"UTF-8", u"<meta charset=UTF-8>", u"让子弹飞"},
  };
  // Each round works on a fresh copy of movie_. Respond replaces the previous case's handlers,
  // because Handle assigns by path.
  for (const Case& c : cases) {
    web_.Respond(kBing, 200, ResultPage({kMoviePage}));
    web_.Respond(kMoviePage, 200,
                 Encode(InfoPage(u"x", c.head, c.title), c.characterSet));
    MovieRecord movie = movie_;
    FetchMovieInfo(movie, context_);
    EXPECT_EQ(movie.OriginalTitle, u"◎片　　名　" + std::u16string(c.title))
        << c.characterSet;
  }
}

// Bing lists only a page too short to accept, so Sogou is asked. Its list repeats that link and
// adds a full page, which becomes the info url.
TEST_F(InfoFetchTest, SogouIsAskedWhenBingHasNoPreferredLink) {
  web_.Respond(kBing, 200, ResultPage({"http://short.test/1.html"}));
  web_.Respond(kSogou, 200,
               ResultPage({"http://short.test/1.html", "http://long.test/2.html"}));
  web_.Respond("http://short.test/1.html", 200, "<html><body>too short</body></html>");
  const std::string longPage = Encode(InfoPage(u"让子弹飞"), "UTF-8");
  web_.Respond("http://long.test/2.html", 200, longPage);

  FetchMovieInfo(movie_, context_);

  EXPECT_EQ(movie_.infourl, u"http://long.test/2.html");
  EXPECT_EQ(RequestsFor("http://short.test/1.html"), 1);  // listed twice, fetched once
  EXPECT_EQ(ReadBytes(SidecarFile(".info.htm")), longPage);
  // The Sogou query carries the words as they are; only what the request
  // line cannot hold is escaped on the way.
  bool sawSogou = false;
  // Every Sogou target must use '%20' for spaces, unlike the '+' of the Bing query.
  for (const ReceivedRequest& request : web_.requests())
    if (request.target.starts_with(kSogou)) {
      sawSogou = true;
      EXPECT_EQ(request.target, std::string(kSogou) +
                                    "?query=Let%20the%20Bullets%20Fly%202010%20mkv%20"
                                    "%E8%AE%A9%E5%AD%90%E5%BC%B9%E9%A3%9E");
    }
  EXPECT_TRUE(sawSogou);
}

// Two ways of leaving nothing usable: result pages without links, and block notices whose only
// link leads to a short page. Both write kNoInformation into the record and into the info file.
TEST_F(InfoFetchTest, EnginesWithoutUsablePagesLeaveTheFailureMark) {
  const std::string blocked =
      "<a href=\"http://short.test/1.html\">1</a>" +
      Encode(u"请您输入验证码", "GBK") + "\n";
  struct Case {
    const char* what;
    std::string bing;
    std::string sogou;
  };
  const Case cases[] = {
      {"no links at all", ResultPage({}), ResultPage({})},
      {"both engines blocked", blocked, blocked},
  };
  for (const Case& c : cases) {
    web_.Respond(kBing, 200, c.bing);
    web_.Respond(kSogou, 200, c.sogou);
    web_.Respond("http://short.test/1.html", 200, "short");
    MovieRecord movie = movie_;
    EXPECT_EQ(FetchMovieInfo(movie, context_), 1);
    EXPECT_EQ(movie.Overview, kNoInformation) << c.what;
    EXPECT_EQ(InfoFileRecord().Overview, kNoInformation) << c.what;
  }
}

TEST_F(InfoFetchTest, UnreachableEnginesLeaveTheMovieAsItWas) {
  // Nothing answers 200: as when the machine is offline.
  FetchMovieInfo(movie_, context_);
  EXPECT_TRUE(movie_.Overview.empty());
  // No info file is written when no engine answered with 200.
  EXPECT_FALSE(Exists(SidecarFile(".xml")));
  // EXPECT_GE allows each engine to be tried more than once.
  EXPECT_GE(RequestsFor(kBing), 1);
  EXPECT_GE(RequestsFor(kSogou), 1);
}

// A movie that already holds information is saved first. When the only linked page is too short,
// neither the record nor the file's bytes may change.
TEST_F(InfoFetchTest, RetryWithoutAnAcceptedPageKeepsEverything) {
  movie_.Overview = u"旧简介";
  movie_.infourl = u"http://old.test/";
  movie_.picurl = u"http://old.test/p.jpg`";
  movie_.Title = u"旧标题";
  ASSERT_TRUE(WriteInfoFile(movie_));
  const std::string infoFile = ReadBytes(SidecarFile(".xml"));
  const MovieRecord before = movie_;
  web_.Respond(kBing, 200, ResultPage({"http://short.test/1.html"}));
  web_.Respond("http://short.test/1.html", 200, "short");

  FetchMovieInfo(movie_, context_);

  EXPECT_EQ(movie_, before);
  EXPECT_EQ(ReadBytes(SidecarFile(".xml")), infoFile);
}

// The stop is raised while the movie page hangs 100 bytes short of its end. Whether the movie was
// never fetched or is being retried, the record and the info file must stay as they were.
TEST_F(InfoFetchTest, AFetchCutShortByTheStopLeavesTheMovieAsItWas) {
  std::atomic<bool> stopRequested = false;
  context_.stopRequested = &stopRequested;
  struct Case {
    const char* what;
    std::u16string overview;  // empty: a movie never fetched
  };
  const Case cases[] = {{"first fetch", u""}, {"retry", u"旧简介"}};
  for (const Case& c : cases) {
    stopRequested = false;
    // Deleting the file first means the first case compares against a folder with no info file.
    platform::DeleteFile(U16(SidecarFile(".xml")));
    MovieRecord movie = movie_;
    movie.Overview = c.overview;
    if (!c.overview.empty()) {
      ASSERT_TRUE(WriteInfoFile(movie));
    }
    const MovieRecord before = movie;
    const std::string infoFile = ReadBytes(SidecarFile(".xml"));
    web_.Respond(kBing, 200, ResultPage({kMoviePage}));
    const std::string page = Encode(InfoPage(u"让子弹飞"), "UTF-8");
    // The last 100 bytes are held back for 20 seconds, far longer than the user thread polls, so
    // the stop lands while the download hangs.
    web_.StallAfter(kMoviePage, page, page.size() - 100, std::chrono::seconds(20));
    // Polls every 5 ms, at most 1000 times (about five seconds), until tempdown.html holds the
    // bytes sent so far, then raises the stop.
    std::thread user([&] {
      // The window closes while most of the page has arrived.
      for (int i = 0; i < 1000 && ReadBytes(work_.Native("tempdown.html")).size() <
                                      page.size() - 100; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      stopRequested = true;
    });
    FetchMovieInfo(movie, context_);
    user.join();

    EXPECT_EQ(movie, before) << c.what;
    EXPECT_EQ(ReadBytes(SidecarFile(".xml")), infoFile) << c.what;
  }
}

TEST_F(InfoFetchTest, AHashMarkInTheWordsReachesSogouEscaped) {
  // Words that a '#' would cut short, were it sent as it stands.
  movie_.fileName = u"Channel #9.avi";
  movie_.folderVideoCount = 11;
  web_.Respond(kBing, 200, ResultPage({}));
  web_.Respond(kSogou, 200, ResultPage({}));
  FetchMovieInfo(movie_, context_);
  std::vector<std::string> sogouTargets;
  for (const ReceivedRequest& request : web_.requests())
    if (request.target.starts_with(kSogou)) sogouTargets.push_back(request.target);
  // '#' reaches Sogou as '%23' and spaces as '%20', and the dot before the extension becomes a
  // space.
  EXPECT_EQ(sogouTargets, std::vector<std::string>{std::string(kSogou) +
                                                   "?query=Channel%20%239%20avi"});
}

}  // namespace
