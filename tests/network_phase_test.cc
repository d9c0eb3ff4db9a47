// The run after the local phase, against a loopback web: which movies are
// fetched, the poster workers, the update check, retries and the shutdown.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "catalog/info_file.h"
#include "library/library_run.h"
#include "library/poster_pool.h"
#include "library/retry_requests.h"
#include "library/update_check.h"
#include "pages/wall_page.h"
#include "tests/web_fixture.h"

namespace {

using namespace testing_support;

// The update check's address for the host update.test; the run adds the version as a query.
constexpr char kUpdate[] = "http://update.test/reelboard/update.php";

// A JPEG file's bytes as the poster check sees them: both markers, and a
// size either side of the 20,000-byte floor.
std::string JpegBytes(size_t size) {
  std::string bytes(size, 'j');
  // Needs a size of at least 4 so that the two markers fit without overlapping.
  bytes.replace(0, 2, "\xFF\xD8");
  bytes.replace(size - 2, 2, "\xFF\xD9");
  return bytes;
}

class NetworkPhaseTest : public WebTest {
 protected:
  // Hosts and download limits come from the shared context, and the default folder does not exist,
  // so only m, named in dirs.txt, is walked.
  NetworkPhaseTest() {
    library_.hosts = context_.hosts;
    library_.downloadLimits = context_.limits;
    library_.view = &view_;
    library_.defaultFolders = work_.Wide("no-default-folder");
    MakeFolders(work_.Native("m"));
    WriteFolderListFile(work_.Native("dirs.txt"), work_.Wide("m"));
  }

  // A video in m/ with an info file holding `overview` and `picurl` (no
  // info file when both are empty).
  void AddVideo(const std::string& name, std::u16string overview,
                std::u16string picurl = u"") {
    MakeVideo(work_.Native("m/" + name));
    if (overview.empty() && picurl.empty()) return;
    MovieRecord record;
    record.folder = work_.Wide("m");
    record.fileName = U16(name);
    record.path = platform::ToLower(record.folder + u"/" + record.fileName);
    record.Overview = std::move(overview);
    record.picurl = std::move(picurl);
    // An ASSERT inside this helper returns only from the helper, and the test carries on.
    ASSERT_TRUE(WriteInfoFile(record));
  }

  // Looks up a record by file name and throws when none matches, rather than return a dangling
  // reference.
  const MovieRecord& Movie(std::u16string_view fileName) {
    for (const MovieRecord& movie : library_.collection.movies)
      if (movie.fileName == fileName) return movie;
    throw std::runtime_error("no such movie");
  }

  // Both statuses the fetch loop posts for each movie share this prefix, so this keeps the loop's
  // statuses in order.
  std::vector<std::u16string> LoopStatuses() const {
    std::vector<std::u16string> loop;
    for (const std::u16string& status : view_.statuses())
      if (status.starts_with(u"下载信息")) loop.push_back(status);
    return loop;
  }

  RecordingView view_;
  MovieLibrary library_{work_.AsWorkingFolder()};
};

TEST_F(NetworkPhaseTest, FetchesOnlyMoviesWithoutUsableInformation) {
  // a has no overview. b already carries the text the loop leaves after a failed fetch, which a
  // ends up with too. c's older error text differs from it, and d has a real overview. Only a and
  // c are fetched.
  AddVideo("a.mkv", u"");
  AddVideo("b.mkv", u"错误：提取不到信息");
  AddVideo("c.mkv", u"上次错误：搜索不到相关信息");
  AddVideo("d.mkv", u"一部电影。");
  web_.Respond(kBing, 200, ResultPage({}));
  web_.Respond(kSogou, 200, ResultPage({}));

  // Nothing was found on the web, yet the run did its job.
  EXPECT_TRUE(RunLibrary(library_, RunMode::kBatch).ok());

  // Walk order is the listing's; the loop follows the collection.
  std::vector<std::u16string> expected;
  for (const MovieRecord& movie : library_.collection.movies)
    if (movie.fileName == u"a.mkv" || movie.fileName == u"c.mkv")
      for (const char16_t* status : {u"下载信息:", u"下载信息成功:"})
        expected.push_back(status + movie.fileTitle);
  EXPECT_EQ(LoopStatuses(), expected);
  // Only a's record changed (it is marked now); c's stays as it was.
  EXPECT_EQ(view_.commands(), (std::vector<int>{ID_WALL_READY, ID_WALL_REFRESH}));
  EXPECT_EQ(Movie(u"a.mkv").Overview, u"错误：提取不到信息");
  EXPECT_EQ(Movie(u"d.mkv").Overview, u"一部电影。");
  // All four videos are queued for posters, fetched or not, and the queue is drained by the end of
  // the run.
  EXPECT_EQ(library_.progress.postersQueued, 4);
  EXPECT_TRUE(library_.posterQueue.empty());
  // One search for each fetched movie.
  EXPECT_EQ(RequestsFor(kBing), 2);
}

TEST_F(NetworkPhaseTest, TheWallIsRewrittenForChangesOnlyAndEndsCurrent) {
  AddVideo("a.mkv", u"");
  AddVideo("b.mkv", u"旧的错误：搜索不到相关信息");  // fetched, nothing found
  AddVideo("c.mkv", u"");
  // Queries starting with b find nothing; any other query gets one result whose page is named by
  // the query's first letter.
  web_.Handle(kBing, [](const httplib::Request& request, httplib::Response& response) {
    const std::string words = request.get_param_value("q");
    const std::string page = words.starts_with("b") ? "" : words.substr(0, 1);
    response.set_content(
        ResultPage(page.empty() ? std::initializer_list<std::string>{}
                                : std::initializer_list<std::string>{
                                      "http://www.dytt8.net/" + page + ".html"}),
        "text/html");
  });
  web_.Respond(kSogou, 200, ResultPage({}));
  // Detail pages are served encoded as GBK.
  web_.Respond("http://www.dytt8.net/a.html", 200, Encode(InfoPage(u"甲之片"), "GBK"));
  web_.Respond("http://www.dytt8.net/c.html", 200, Encode(InfoPage(u"丙之片"), "GBK"));

  RunLibrary(library_, RunMode::kBatch);

  // The first change is shown at once; the second comes within the same
  // second and is written when the loop ends. b's fetch changed nothing.
  EXPECT_EQ(view_.commands(),
            (std::vector<int>{ID_WALL_READY, ID_WALL_REFRESH, ID_WALL_REFRESH}));
  const std::string wall = ReadBytes(work_.Native("menu.html"));
  // Both fetched titles appear in the final wall.
  for (const char* title : {"甲之片", "丙之片"})
    EXPECT_NE(wall.find(title), std::string::npos) << title;
}

TEST_F(NetworkPhaseTest, PostersAcceptOnlyCompleteJpegsAndNeverReplaceOne) {
  const std::string good1 = JpegBytes(20'001), good2 = JpegBytes(30'000);
  web_.Respond("http://pics.test/small.jpg", 200, JpegBytes(20'000));
  web_.Respond("http://pics.test/png.jpg", 200, "\x89PNG" + good1.substr(4));
  web_.Respond("http://pics.test/page.jpg", 200, "<html>" + std::string(30000, ' '));
  web_.CloseAfter("http://pics.test/cut.jpg", good2, 25'000);
  web_.Respond("http://pics.test/good1.jpg", 200, good1);
  web_.Respond("http://pics.test/good2.jpg", 200, good2);
  // Each URL is ended by a backquote, and one entry is empty. Only good1 and good2 are kept, and
  // they take the first two poster names in their order.
  AddVideo("x.mkv", u"有简介",
           u"http://pics.test/small.jpg`http://pics.test/png.jpg`http://pics.test/page.jpg`"
           u"``http://pics.test/cut.jpg`http://pics.test/good1.jpg`http://pics.test/good2.jpg`");
  AddVideo("y.mkv", u"有简介", u"http://pics.test/y.jpg`");
  // y already has a poster file beside it, so its poster URL must never be requested.
  WriteBytes(work_.Native("m/y.mkv.jpg"), "the poster the user chose");
  MakeFolders(work_.Native("m/solo"));
  MakeVideo(work_.Native("m/solo/z.mkv"));
  // A video alone in its folder next to cover.jpg; no poster file is added for it.
  WriteBytes(work_.Native("m/solo/cover.jpg"), "cover");

  RunLibrary(library_, RunMode::kBatch);

  EXPECT_EQ(ReadBytes(work_.Native("m/x.mkv.jpg")), good1);
  EXPECT_EQ(ReadBytes(work_.Native("m/x.mkv.1.jpg")), good2);
  // Readable by whoever may read the video, as the umask says.
  const mode_t mask = umask(022);
  umask(mask);
  struct stat poster;
  ASSERT_EQ(stat(work_.Native("m/x.mkv.jpg").c_str(), &poster), 0);
  EXPECT_EQ(poster.st_mode & 0777, 0666 & ~mask);
  EXPECT_FALSE(Exists(work_.Native("m/x.mkv.2.jpg")));
  EXPECT_EQ(ReadBytes(work_.Native("m/y.mkv.jpg")), "the poster the user chose");
  EXPECT_EQ(RequestsFor("http://pics.test/y.jpg"), 0);
  EXPECT_EQ(ListNames(work_.Native("m/solo")),
            (std::vector<std::string>{"cover.jpg", "z.mkv"}));
  // One job for each movie, x, y and z, each counted done even when it wrote nothing.
  EXPECT_EQ(library_.progress.postersDone, 3);
  for (const std::string& name : ListNames(work_.path()))
    EXPECT_FALSE(name.ends_with(".tmp")) << name;
}

TEST_F(NetworkPhaseTest, FaultyServersCostOnlyTheirOwnDownload) {
  // A 1.5 s total, which ends endless.jpg; the first search stalls longer than that.
  library_.downloadLimits.total = std::chrono::milliseconds(1500);
  const std::string good = JpegBytes(25'000);
  web_.Respond("http://pics.test/error.jpg", 500, good);
  web_.Redirect("http://pics.test/loop.jpg", "http://pics.test/loop.jpg");
  web_.CloseAfter("http://pics.test/reset.jpg", good, 10'000);
  // A body without end, as a huge file would be: the time limit ends it.
  web_.Handle("http://pics.test/endless.jpg", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("image/jpeg", [](size_t, httplib::DataSink& sink) {
      // Every chunk begins with the start marker, so the body looks like a JPEG that never ends.
      static const std::string chunk = "\xFF\xD8" + std::string(4094, 'e');
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return sink.write(chunk.data(), chunk.size());
    });
  });
  web_.Respond("http://pics.test/good.jpg", 200, good);
  AddVideo("x.mkv", u"",
           u"http://pics.test/error.jpg`http://pics.test/loop.jpg`http://pics.test/reset.jpg`"
           u"http://pics.test/endless.jpg`http://pics.test/good.jpg`");
  AddVideo("y.mkv", u"");
  // The engines stall on the first movie; the next one is served.
  int queries = 0;
  web_.Handle(kBing, [&](const httplib::Request&, httplib::Response& res) {
    if (++queries == 1) std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    res.set_content(ResultPage({}), "text/html");
  });
  web_.Respond(kSogou, 200, ResultPage({}));

  RunLibrary(library_, RunMode::kBatch);

  EXPECT_EQ(ReadBytes(work_.Native("m/x.mkv.jpg")), good);
  // Of the five URLs only good.jpg ends up saved, and nothing takes a second name.
  EXPECT_FALSE(Exists(work_.Native("m/x.mkv.1.jpg")));
  // Both movies still post both loop statuses, the stalled one included.
  EXPECT_EQ(LoopStatuses().size(), 4u);
  for (const MovieRecord& movie : library_.collection.movies)
    EXPECT_EQ(movie.Overview, u"错误：提取不到信息") << U8(movie.fileName);
  for (const std::string& name : ListNames(work_.path()))
    EXPECT_FALSE(name.ends_with(".tmp")) << name;
}

TEST_F(NetworkPhaseTest, EveryQueuedPosterIsFetchedExactlyOnce) {
  constexpr int kMovies = 1000;
  // Sized before any address is taken, because the queue holds pointers into the vector, which
  // must not reallocate afterwards.
  library_.collection.movies.resize(kMovies);
  for (int i = 0; i < kMovies; ++i) {
    MovieRecord& movie = library_.collection.movies[i];
    movie.folder = work_.Wide("m");
    movie.fileName = platform::DecimalText(i) + u".mkv";
    movie.folderVideoCount = kMovies;
    const std::string url = "http://pics.test/" + std::to_string(i) + ".jpg";
    // tiny is not a JPEG, so nothing is saved and only the requests matter.
    web_.Respond(url, 200, "tiny");
    library_.posterQueue.push_back({&movie, U16(url) + u"`"});
  }
  StartPosterWorkers(library_);
  // Joins every worker before checking, so that all fetches have finished.
  for (WorkerThread& worker : library_.posterThreads) worker.Join();

  EXPECT_TRUE(library_.posterQueue.empty());
  EXPECT_EQ(library_.progress.postersDone, kMovies);
  std::vector<std::string> targets;
  for (const ReceivedRequest& request : web_.requests()) targets.push_back(request.target);
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(targets.size(), size_t{kMovies});
  // Sorted, with no two equal neighbours and 1000 in all: each poster URL was requested exactly
  // once.
  EXPECT_EQ(std::adjacent_find(targets.begin(), targets.end()), targets.end());
}

TEST_F(NetworkPhaseTest, StopDuringTheLoopEndsTheRunAfterThatMovie) {
  AddVideo("a.mkv", u"");
  AddVideo("b.mkv", u"");
  AddVideo("c.mkv", u"");
  // An update host is set, so that the missing update request below means something.
  library_.hosts.update = u"update.test";
  int queries = 0;
  web_.Handle(kBing, [&](const httplib::Request&, httplib::Response& res) {
    // Stop is asked during the second movie's search, so that movie is finished and the third is
    // never reached.
    if (++queries == 2) library_.stopRequested = true;
    res.set_content(ResultPage({}), "text/html");
  });

  RunLibrary(library_, RunMode::kBatch);

  EXPECT_EQ(library_.progress.postersQueued, 2);
  EXPECT_EQ(library_.posterQueue.size(), 2u);  // no worker took them
  // The update check is skipped once stop is asked, even though a host is set.
  EXPECT_EQ(RequestsFor(kUpdate), 0);
  EXPECT_EQ(LoopStatuses().size(), 4u);
}

TEST_F(NetworkPhaseTest, UpdateNoticeIsShownAsTextOnTheWall) {
  library_.hosts.update = u"update.test";
  web_.Respond(kUpdate, 200, Encode(u"新版本 <1.07> 可用", "GBK"));
  RunLibrary(library_, RunMode::kBatch);
  EXPECT_EQ(library_.collection.updateNotice, u"新版本 <1.07> 可用");
  // The notice is HTML-escaped on the wall and placed after the video count.
  EXPECT_NE(ReadBytes(work_.Native("menu.html")).find(" 0 部视频 新版本 &lt;1.07&gt; 可用"),
            std::string::npos);
  const std::vector<ReceivedRequest> requests = web_.requests();
  ASSERT_EQ(requests.size(), 1u);
  // The sole request is the update check, and its query carries the version.
  EXPECT_EQ(requests[0].target, std::string(kUpdate) + "?v=1.06");
}

TEST_F(NetworkPhaseTest, WithoutAnUpdateHostNothingIsAsked) {
  // An empty host still yields an address, so the run must skip the check on its own.
  EXPECT_EQ(UpdateAddress(u""), u"http:///reelboard/update.php?v=1.06");
  RunLibrary(library_, RunMode::kBatch);
  EXPECT_TRUE(web_.requests().empty());
  EXPECT_TRUE(library_.collection.updateNotice.empty());
}

TEST_F(NetworkPhaseTest, RetriesAreServedNewestFirstAndReloadAShownDetailPage) {
  AddVideo("a.mkv", u"有简介");
  AddVideo("b.mkv", u"有简介");
  web_.Respond(kBing, 200, ResultPage({}));
  web_.Respond(kSogou, 200, ResultPage({}));
  view_.SetAddress(u"file:///work/detail.html");
  std::vector<std::u16string> detailPages;
  // Replaced so that the test records which detail pages are written, and in what order.
  library_.writeDetailPage = [&](MovieLibrary&, MovieRecord& record) {
    detailPages.push_back(record.fileName);
  };
  // When the wall first becomes ready, retries are asked for a, then b, then a path that no movie
  // has.
  view_.OnCommand([&](int command) {
    if (command != ID_WALL_READY) return;
    RequestRetry(library_, Movie(u"a.mkv").path);
    RequestRetry(library_, Movie(u"b.mkv").path);
    RequestRetry(library_, u"/no/such/movie.mkv");
  });
  // The run serves requests on its own thread until it is shut down.
  library_.runThread.Start([&] { RunLibrary(library_, RunMode::kServeRequests); });
  // Polls for up to 10 s, in 500 rounds of 20 ms, until two detail pages exist.
  for (int i = 0; i < 500 && detailPages.size() < 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // ShutDown ends the serving run so that Join can return.
  ShutDown(library_);
  library_.runThread.Join();

  // The newest retry is served first, and the unknown path produces no page.
  EXPECT_EQ(detailPages, (std::vector<std::u16string>{u"b.mkv", u"a.mkv"}));
  EXPECT_EQ(view_.navigations().size(), 4u);  // after the fetch and the posters
}

TEST_F(NetworkPhaseTest, RetryWhileTheWallIsShownReloadsNothing) {
  AddVideo("a.mkv", u"有简介");
  RunLocalPhase(library_);
  view_.SetAddress(u"file:///work/menu.html");
  ServeRetry(library_, library_.collection.movies[0]);
  EXPECT_TRUE(view_.navigations().empty());
}

TEST_F(NetworkPhaseTest, ARunThatCannotWriteTheWallOrTheFolderListFails) {
  struct Case {
    const char* what;
    const char* blocked;  // made a folder, so that no file can replace it
    bool folderListWritten;
    bool wallWritten;
  };
  const Case cases[] = {
      {"the wall", "menu.html", true, false},
      // A dirs.txt that cannot be read yields no video: the default folders
      // are walked and the new list cannot replace it either.
      {"the folder list", "dirs.txt", false, true},
  };
  for (const Case& c : cases) {
    // A fresh working folder for each case, so only the blocked name differs.
    TempFolder work;
    MakeFolders(work.Native(c.blocked));
    MovieLibrary library(work.AsWorkingFolder());
    library.hosts = context_.hosts;
    library.defaultFolders = work.Wide("no-default-folder");
    const RunResult result = RunLibrary(library, RunMode::kBatch);
    EXPECT_EQ(result.folderListWritten, c.folderListWritten) << c.what;
    EXPECT_EQ(result.wallWritten, c.wallWritten) << c.what;
  }
}

TEST_F(NetworkPhaseTest, ShutdownLeavesNoTemporaryFiles) {
  // Leftover files ending in .tmp; after the run and ShutDown, no file with that ending may
  // remain.
  for (const char* name : {"update.tmp", "tempdownjpgA1b2C3.tmp", ".menu.html.x1.tmp"})
    WriteBytes(work_.Native(name), "left over");
  RunLibrary(library_, RunMode::kBatch);
  ShutDown(library_);
  for (const std::string& name : ListNames(work_.path()))
    EXPECT_FALSE(name.ends_with(".tmp")) << name;
  // ShutDown also raises the stop flag.
  EXPECT_TRUE(library_.stopRequested);
}

}  // namespace
