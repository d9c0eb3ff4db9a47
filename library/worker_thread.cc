/*
 * Runs one body on a std::thread and records its end in a State that the thread shares, so WaitFor
 * can give up after a time limit while Join blocks.
 */
#include "library/worker_thread.h"

WorkerThread::~WorkerThread() { Join(); }

void WorkerThread::Start(std::function<void()> body) {
  state_ = std::make_shared<State>();
  // The thread holds its own shared_ptr to the State, so the State stays alive as long as the
  // thread needs it.
  thread_ = std::thread([state = state_, body = std::move(body)] {
    body();
    std::lock_guard<std::mutex> guard(state->mutex);
    state->done = true;
    state->ended.notify_all();
  });
}

bool WorkerThread::WaitFor(std::chrono::milliseconds limit) {
  // A worker that was never started counts as ended.
  if (!state_) return true;
  std::unique_lock<std::mutex> lock(state_->mutex);
  return state_->ended.wait_for(lock, limit, [this] { return state_->done; });
}

void WorkerThread::Join() {
  if (thread_.joinable()) thread_.join();
}
