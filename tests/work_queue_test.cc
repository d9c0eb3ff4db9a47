#include "shell/work_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(WorkQueueTest, RunsWorkInOrderOnItsThreadAndRefusesCallsOnceClosed) {
  WorkQueue queue;
  std::vector<int> done;
  std::thread::id ranOn;
  std::thread runner([&] { queue.Run(); });
  queue.Post([&] { done.push_back(1); });
  queue.Post([&] { done.push_back(2); });
  EXPECT_TRUE(queue.Call([&] {
    done.push_back(3);
    ranOn = std::this_thread::get_id();
  }));
  EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ranOn, runner.get_id());

  // Work waiting behind a long item when the queue closes never runs, and
  // its caller hears so.
  std::thread closer;
  queue.Post([&] {
    closer = std::thread([&] { queue.Close(); });
    closer.join();
  });
  bool ran = false;
  EXPECT_FALSE(queue.Call([&] { ran = true; }));
  EXPECT_FALSE(ran);
  runner.join();
  EXPECT_FALSE(queue.Call([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

}  // namespace
