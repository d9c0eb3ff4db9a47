#include "library/poster_pool.h"

#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/text.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

TEST(PickIndexTest, ScalesTheRandomValueAndCapsAtTheLast) {
  struct Case {
    size_t count;
    int r;
    size_t index;
  };
  const Case cases[] = {
      {1, 0, 0}, {1, 32767, 0}, {3, 32767, 2}, {3, 32766, 2},
      {3, 10922, 0}, {3, 10923, 1}, {1000, 16383, 499},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::PickIndex(c.count, c.r), c.index) << c.count << " " << c.r;
}

TEST(RandomTest, ValuesStayInTheCLibraryRange) {
  platform::SeedRandom(1);
  int highest = 0;
  for (int i = 0; i < 100000; ++i) {
    const int r = platform::NextRandom();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, platform::kRandomMaximum);
    highest = std::max(highest, r);
  }
  EXPECT_GT(highest, 32000);
}

TEST(PosterPoolTest, TakingRemovesOneJobAndKeepsTheOrderOfTheRest) {
  MovieLibrary library(UnusedWorkingFolder());
  library.collection.movies.resize(3);
  for (int i = 0; i < 3; ++i)
    library.posterQueue.push_back({&library.collection.movies[i], platform::DecimalText(i)});
  std::vector<std::u16string> taken;
  while (std::optional<PosterJob> job = TakeRandomPosterJob(library)) {
    taken.push_back(job->picurl);
    std::vector<std::u16string> left;
    for (const PosterJob& rest : library.posterQueue) left.push_back(rest.picurl);
    EXPECT_TRUE(std::is_sorted(left.begin(), left.end()));
  }
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<std::u16string>{u"0", u"1", u"2"}));
}

TEST(PosterPoolTest, EmptyQueueEndsEveryWorkerWithoutAStatus) {
  MovieLibrary library(UnusedWorkingFolder());
  RecordingView view;
  library.view = &view;
  StartPosterWorkers(library);
  for (WorkerThread& worker : library.posterThreads) worker.Join();
  EXPECT_TRUE(view.statuses().empty());
}

}  // namespace
