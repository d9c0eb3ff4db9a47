// A background thread whose end can be awaited for a bounded time, so that
// the shutdown gives each worker a moment without ever killing one.
#ifndef REELBOARD_LIBRARY_WORKER_THREAD_H_
#define REELBOARD_LIBRARY_WORKER_THREAD_H_

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class WorkerThread {
 public:
  WorkerThread() = default;
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;
  // Waits for a thread that is still running: its work ends promptly once
  // the stop flag is set.
  ~WorkerThread();

  void Start(std::function<void()> body);
  bool started() const { return thread_.joinable(); }

  // Waits at most `limit` for the body to return. True when it has.
  bool WaitFor(std::chrono::milliseconds limit);
  void Join();

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
  };
  std::shared_ptr<State> state_;
  std::thread thread_;
};

#endif  // REELBOARD_LIBRARY_WORKER_THREAD_H_
