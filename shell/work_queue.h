// The shell's user-interface thread: work handed to it from any thread runs
// there one item at a time, in the order posted. The view and everything it
// calls run only there, never on the server's threads.
#ifndef REELBOARD_SHELL_WORK_QUEUE_H_
#define REELBOARD_SHELL_WORK_QUEUE_H_

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class WorkQueue {
 public:
  // Queues `work`; dropped once the queue is closed.
  void Post(std::function<void()> work);

  // Runs `work` on the queue's thread and waits until it ran. False, with
  // `work` not run and never to run, when the queue closed first.
  bool Call(std::function<void()> work);

  // Runs the posted work on the calling thread until Close.
  void Run();

  // Drops the work still waiting and ends Run once the item running now,
  // if any, is done.
  void Close();

 private:
  struct Waiter {
    bool finished = false;
    bool ran = false;
  };
  struct Item {
    std::function<void()> work;
    std::shared_ptr<Waiter> waiter;  // null for posted work
  };

  // Ends an item's wait; the caller holds mutex_.
  void Finish(Item& item, bool ran);

  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable finished_;
  std::deque<Item> items_;
  bool closed_ = false;
};

#endif  // REELBOARD_SHELL_WORK_QUEUE_H_
