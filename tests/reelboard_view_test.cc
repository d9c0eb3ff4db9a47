// The view driven through a test host: the refusal before ready, the
// command table, the refresh rule, calls from the run's threads, the start
// and the shutdown.
#include "view/reelboard_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "catalog/info_file.h"
#include "library/library_run.h"
#include "platform/text.h"
#include "tests/test_browser_host.h"
#include "tests/web_fixture.h"

namespace {

using namespace testing_support;
using namespace std::chrono_literals;
using Visit = TestBrowserHost::Visit;

// A video in `folder` of `work` with an info file, so the run fetches
// nothing for it.
MovieRecord AddVideo(const TempFolder& work, const std::string& folder,
                     const std::string& name, std::u16string picurl = u"") {
  MakeFolders(work.Native(folder));
  MakeVideo(work.Native(folder + "/" + name));
  MovieRecord record;
  record.folder = work.Wide(folder);
  record.fileName = U16(name);
  record.path = platform::ToLower(record.folder + u"/" + record.fileName);
  record.fileTitle = u"film";
  // Presumably gives the record enough information that the run fetches nothing for it.
  record.Overview = u"有简介";
  record.picurl = std::move(picurl);
  WriteInfoFile(record);
  return record;
}

class ReelboardViewTest : public testing::Test {
 protected:
  ReelboardViewTest() {
    // Nothing here goes to the web; should anything try, it reaches no one.
    view_.library().hosts = {u"127.0.0.1:9", u"127.0.0.1:9", u""};
    // Fills the collection directly, so commands have a movie even though no run has taken place.
    view_.library().collection.movies = {AddVideo(work_, "m", "Film.MKV")};
    // Both desktop actions are recorded instead of carried out, so the tests can check which path
    // was handed over.
    view_.openFile = [this](const std::u16string& path) {
      opened_.push_back(path);
      return true;
    };
    view_.showInFileManager = [this](const std::u16string& path) {
      shown_.push_back(path);
      return true;
    };
  }

  const std::u16string& moviePath() { return view_.library().collection.movies[0].path; }

  TempFolder work_;
  TestBrowserHost host_;
  ReelboardView view_{host_, work_.AsWorkingFolder()};
  std::vector<std::u16string> opened_;
  std::vector<std::u16string> shown_;
};

TEST_F(ReelboardViewTest, CommandsWaitForTheCollection) {
  // Before ID_WALL_READY, every command returns false and writes no page.
  EXPECT_FALSE(view_.ExtCommand(1, moviePath()));
  EXPECT_FALSE(view_.ExtCommand(3, u""));
  EXPECT_TRUE(host_.visits().empty());
  EXPECT_FALSE(Exists(work_.Native("detail.html")));
  EXPECT_FALSE(Exists(work_.Native("menu.html")));

  view_.OnWindowCommand(ID_WALL_READY);
  EXPECT_TRUE(view_.ready());
  // Becoming ready shows the wall through Navigate2, which is the true in each Visit.
  EXPECT_EQ(host_.visits(), (std::vector<Visit>{{true, work_.Wide("menu.html")}}));
  EXPECT_TRUE(view_.ExtCommand(1, moviePath()));
}

TEST_F(ReelboardViewTest, EachCommandDoesItsActionAndShowsItsPage) {
  view_.OnWindowCommand(ID_WALL_READY);
  // Drains the start page so that each case sees only the addresses its own command produced.
  host_.NewAddresses();
  const std::u16string video = work_.Wide("m/Film.MKV");
  struct Case {
    int number;
    std::u16string text;
    const char* page;      // shown afterwards, "" for none
    const char* contains;  // in the page shown
    std::vector<std::u16string> opened;
    std::vector<std::u16string> shown;
  };
  // Command 2 with empty text shows the detail page and opens the same video. Command 3 shows the
  // search page with the query lower-cased and the apostrophe removed, and a query of only quotes
  // goes back to the wall. Commands 0 and 8 return true and do nothing.
  const Case cases[] = {
      {1, moviePath(), "detail.html", "ExtCommand(4,", {}, {}},
      {1, video, "", "", {}, {}},  // the path as the disk spells it
      {2, moviePath(), "", "", {video}, {}},
      {2, u"", "detail.html", "ExtCommand(4,", {video}, {}},
      {3, u"'\"'", "menu.html", "1 部视频", {}, {}},
      {3, u"O'Brien", "menu_search.html", "value=\"obrien\"", {}, {}},
      {3, u"  ", "menu_search.html", "找到符合条件的视频 1 部", {}, {}},
      {4, moviePath(), "detail.html", "EditButtonClicked", {}, {}},
      {5, moviePath() + u"`片名`原名`国家`2010`8`剧情`看过`简介``", "detail.html", ">片名<",
       {}, {}},
      {5, moviePath() + u"`片名`原名`国家`2010`8`剧情`看过`简介`", "", "", {}, {}},
      {6, moviePath(), "", "", {}, {video}},
      {7, moviePath(), "", "", {}, {}},
      {0, moviePath(), "", "", {}, {}},
      {8, moviePath(), "", "", {}, {}},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.number) + " " + U8(c.text);
    opened_.clear();
    shown_.clear();
    EXPECT_TRUE(view_.ExtCommand(c.number, c.text)) << what;
    const std::vector<std::u16string> addresses = host_.NewAddresses();
    if (*c.page == '\0') {
      EXPECT_TRUE(addresses.empty()) << what;
    } else {
      EXPECT_EQ(addresses, std::vector<std::u16string>{work_.Wide(c.page)}) << what;
      EXPECT_NE(ReadBytes(work_.Native(c.page)).find(c.contains), std::string::npos) << what;
    }
    EXPECT_EQ(opened_, c.opened) << what;
    EXPECT_EQ(shown_, c.shown) << what;
  }
  // The one command 7 in the table leaves one retry request, for the only movie.
  EXPECT_EQ(view_.library().retryRequests,
            std::vector<MovieRecord*>{&view_.library().collection.movies[0]});
  // Pages a command wrote are shown by Navigate, after the start page.
  const std::vector<Visit> visits = host_.visits();
  for (size_t i = 1; i < visits.size(); ++i)
    EXPECT_FALSE(visits[i].viaNavigate2) << U8(visits[i].address);
}

TEST_F(ReelboardViewTest, AFailedSaveSaysSoAndStaysOnThePage) {
  view_.OnWindowCommand(ID_WALL_READY);
  host_.NewAddresses();
  // Nothing can replace a folder of that name.
  std::remove(work_.Native("m/film.mkv.xml").c_str());
  MakeFolders(work_.Native("m/film.mkv.xml"));
  EXPECT_TRUE(view_.ExtCommand(5, moviePath() + u"`a`b`c`d`e`f`g`h`i"));
  // The failure status is posted, and it shows only once the posted work runs.
  host_.RunPostedWork();
  EXPECT_TRUE(host_.NewAddresses().empty());
  EXPECT_EQ(host_.statuses(), std::vector<std::u16string>{u"保存失败，无法写入信息文件:film"});
  EXPECT_EQ(view_.library().collection.movies[0].Title, u"");
}

TEST_F(ReelboardViewTest, RefreshReloadsOnlyTheWallAndOnlyInTheBackground) {
  struct Case {
    bool active;
    std::u16string address;
    int reloads;
  };
  // A reload needs an inactive window and an address in which menu.html is found after the first
  // character. So the bare name does not reload but xmenu.html does, and the detail and search
  // pages never do.
  const Case cases[] = {
      {false, work_.Wide("menu.html"), 1},
      {true, work_.Wide("menu.html"), 0},
      {false, work_.Wide("detail.html"), 0},
      {false, work_.Wide("menu_search.html"), 0},
      {false, u"menu.html", 0},  // only after the first character
      {false, u"xmenu.html", 1},
  };
  for (const Case& c : cases) {
    // A fresh host and view for each case keeps reload counts and activation from carrying over.
    TestBrowserHost host;
    ReelboardView view(host, work_.AsWorkingFolder());
    view.OnActivationChanged(c.active);
    host.SetAddress(c.address);
    view.OnWindowCommand(ID_WALL_REFRESH);
    EXPECT_EQ(host.reloads(), c.reloads) << c.active << " " << U8(c.address);
  }
}

TEST_F(ReelboardViewTest, TheRunsCallsReachTheWindowOnItsThread) {
  std::thread run([this] {
    view_.ShowStatus(u"第一条");
    view_.ShowStatus(u"第二条");
    view_.Navigate(work_.Wide("detail.html"));
    view_.PostCommand(ID_WALL_READY);
    view_.OfferFolderList(work_.Wide("dirs.txt"));
  });
  // Joining first ensures that every call has been made before the checks that nothing has reached
  // the host yet.
  run.join();
  EXPECT_TRUE(host_.statuses().empty());
  EXPECT_TRUE(host_.visits().empty());
  EXPECT_FALSE(view_.ready());
  EXPECT_TRUE(opened_.empty());

  host_.RunPostedWork();
  // Only the latest status is shown.
  EXPECT_EQ(host_.statuses(), std::vector<std::u16string>{u"第二条"});
  // Both pages come through Navigate2: the detail page from Navigate, then the wall once
  // ID_WALL_READY has run.
  EXPECT_EQ(host_.visits(), (std::vector<Visit>{{true, work_.Wide("detail.html")},
                                                {true, work_.Wide("menu.html")}}));
  EXPECT_TRUE(view_.ready());
  // OfferFolderList hands the folder list to openFile.
  EXPECT_EQ(opened_, std::vector<std::u16string>{work_.Wide("dirs.txt")});
}

TEST_F(ReelboardViewTest, TheRunStartsOnceAndTheWallFollowsThePlaceholder) {
  view_.library().collection.movies.clear();
  view_.library().defaultFolders = work_.Wide("no-default-folder");
  // The default folder does not exist, so only m, from dirs.txt, is walked.
  WriteFolderListFile(work_.Native("dirs.txt"), work_.Wide("m"));
  view_.OnInitialUpdate();
  // The second call starts nothing: the statuses below hold just one pair.
  view_.OnInitialUpdate();
  EXPECT_EQ(host_.statuses(), (std::vector<std::u16string>{u"搜索目录", u"搜索目录完成"}));
  // The run works on another thread, so this loop polls for up to five seconds and runs whatever
  // it has posted.
  for (int i = 0; i < 500 && !view_.ready(); ++i) {
    std::this_thread::sleep_for(10ms);
    host_.RunPostedWork();
  }
  ASSERT_TRUE(view_.ready());
  // The placeholder about: page comes first, then the wall.
  EXPECT_EQ(host_.visits(),
            (std::vector<Visit>{{true, u"about:<center>搜索目录中，请稍等。。。"},
                                {true, work_.Wide("menu.html")}}));
  // The wall is written before the view goes to it.
  EXPECT_NE(ReadBytes(work_.Native("menu.html")).find(" 1 部视频 "), std::string::npos);
  EXPECT_EQ(view_.library().collection.movies.size(), 1u);
  // Called here because this test started a run.
  view_.ShutDown();
}

// Ten posters and a fetch stall on a web that never answers in full.
class ViewShutdownTest : public WebTest {
 protected:
  static constexpr int kMovies = 11;

  // Counts every request the fake web has received, finished or still stalled.
  int RequestsStarted() const { return static_cast<int>(web_.requests().size()); }
};

TEST_F(ViewShutdownTest, ClosingDoesNotWaitForDownloadsThatStillRun) {
  for (int i = 0; i < kMovies; ++i) {
    const std::string url = "http://pics.test/" + std::to_string(i) + ".jpg";
    // Each picture sends 1000 of its 60000 bytes and then stalls for 60 seconds, so its download
    // stays in progress.
    web_.StallAfter(url, std::string(60'000, 'j'), 1000, 60s);
    AddVideo(work_, "m", std::to_string(i) + ".mkv", U16(url) + u"`");
  }
  // The search host stalls too, after three bytes, so the retry started by command 7 also hangs.
  web_.StallAfter(kBing, "<html>", 3, 60s);
  WriteFolderListFile(work_.Native("dirs.txt"), work_.Wide("m"));
  TestBrowserHost host;
  auto view = std::make_unique<ReelboardView>(host, work_.AsWorkingFolder());
  MovieLibrary& library = view->library();
  // Points the library at the fake web of the fixture.
  library.hosts = context_.hosts;
  library.defaultFolders = work_.Wide("no-default-folder");
  view->OnInitialUpdate();
  for (int i = 0; i < 500 && !view->ready(); ++i) {
    std::this_thread::sleep_for(10ms);
    host.RunPostedWork();
  }
  ASSERT_TRUE(view->ready());
  // Command 7 asks for a retry, which starts a search on the stalled host.
  view->ExtCommand(7, library.collection.movies[0].path);
  // Every poster worker and the retry's search are inside a download.
  for (int i = 0; i < 1000 && RequestsStarted() < kPosterThreadCount + 1; ++i)
    std::this_thread::sleep_for(10ms);
  // One request for each poster worker plus the retry's search, all stuck at once.
  ASSERT_EQ(RequestsStarted(), kPosterThreadCount + 1);

  const auto closing = std::chrono::steady_clock::now();
  // Only the time of ShutDown itself is measured here; the threads are waited for separately
  // below.
  view->ShutDown();
  const auto closed = std::chrono::steady_clock::now();
  bool ended = library.runThread.WaitFor(10s);
  // WaitFor is called before the && so every worker is waited for, even after one has already
  // timed out.
  for (WorkerThread& worker : library.posterThreads) ended = worker.WaitFor(10s) && ended;
  const auto threadsEnded = std::chrono::steady_clock::now();
  const auto ms = [](auto duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
  };
  // Adds both timings to the test's recorded properties.
  RecordProperty("shutdown_ms", static_cast<int>(ms(closed - closing)));
  RecordProperty("threads_end_ms", static_cast<int>(ms(threadsEnded - closing)));
  // Generous margins: the sequence itself waits 10 ms per thread, and a
  // download sees the stop request within about a second.
  EXPECT_LT(closed - closing, 1s);
  EXPECT_TRUE(ended);
  // All threads must end within five seconds of closing, well before the 60-second stalls.
  EXPECT_LT(threadsEnded - closing, 5s);
  // A poster cut short by the stop is never kept.
  for (const std::string& name : ListNames(work_.Native("m")))
    EXPECT_FALSE(name.ends_with(".jpg")) << name;
}

}  // namespace
