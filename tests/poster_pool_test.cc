/*
 * Tests the random helpers and the poster queue. PickIndex scales a value from 0 to 32767 to an
 * index. NextRandom stays within kRandomMaximum. TakeRandomPosterJob removes one job from
 * posterQueue on each call until the queue is empty. StartPosterWorkers, given an empty queue,
 * lets its workers end without showing any status.
 */
#include "library/poster_pool.h"

#include <gtest/gtest.h>

#include <set>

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
  // The index is the value times the count over the range, rounded down: for count 3, 10922 gives
  // 0 and 10923 gives 1. The top value 32767 still lands on the last index.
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
  // A highest value above 32000 shows that the draws reach near the top of the range.
  EXPECT_GT(highest, 32000);
}

TEST(PosterPoolTest, TakingRemovesOneJobAndKeepsEveryOther) {
  constexpr int kJobs = 50;
  MovieLibrary library(UnusedWorkingFolder());
  library.collection.movies.resize(kJobs);
  for (int i = 0; i < kJobs; ++i)
    library.posterQueue.push_back({&library.collection.movies[i], platform::DecimalText(i)});
  std::set<std::u16string> taken;
  // Each job taken is new, and together with the jobs still queued it always makes all 50, so none
  // is lost or taken twice.
  while (std::optional<PosterJob> job = TakeRandomPosterJob(library)) {
    EXPECT_TRUE(taken.insert(job->picurl).second) << U8(job->picurl);
    std::set<std::u16string> everyJob = taken;
    for (const PosterJob& rest : library.posterQueue) everyJob.insert(rest.picurl);
    EXPECT_EQ(everyJob.size(), size_t{kJobs});
  }
  EXPECT_EQ(taken.size(), size_t{kJobs});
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
