/*
 * Runs closures on one thread, taken from a deque guarded by a mutex. Post queues work and
 * returns. Call queues work with a shared Waiter and sleeps on finished_ until Run or Close marks
 * that Waiter.
 */
#include "shell/work_queue.h"

void WorkQueue::Post(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (closed_) return;
    items_.push_back({std::move(work), nullptr});
  }
  queued_.notify_one();
}

bool WorkQueue::Call(std::function<void()> work) {
  const auto waiter = std::make_shared<Waiter>();
  std::unique_lock<std::mutex> lock(mutex_);
  if (closed_) return false;
  items_.push_back({std::move(work), waiter});
  queued_.notify_one();
  // Waiting releases mutex_ so Run can take the item; the shared_ptr keeps the Waiter alive
  // whichever side finishes it.
  finished_.wait(lock, [&] { return waiter->finished; });
  return waiter->ran;
}

void WorkQueue::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    queued_.wait(lock, [this] { return closed_ || !items_.empty(); });
    if (closed_) break;
    Item item = std::move(items_.front());
    items_.pop_front();
    // The work runs without the lock so that it can Post; Finish needs the lock back.
    lock.unlock();
    item.work();
    lock.lock();
    Finish(item, true);
  }
}

void WorkQueue::Close() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    closed_ = true;
    // Items dropped here are reported to their callers as not run, so no Call waits forever.
    for (Item& item : items_) Finish(item, false);
    items_.clear();
  }
  queued_.notify_all();
}

void WorkQueue::Finish(Item& item, bool ran) {
  if (!item.waiter) return;
  item.waiter->finished = true;
  item.waiter->ran = ran;
  finished_.notify_all();
}
