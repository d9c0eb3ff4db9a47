/*
 * Keeps the newest status text and the newest navigation under one mutex, each with a counter
 * raised on every change. Writers notify every waiting stream. Next compares a stream's Seen
 * counters with them, writes an event only for each kind that moved, and then brings the stream's
 * counters up to date.
 */
#include "shell/tab_events.h"

#include "shell/tab_protocol.h"

void TabEvents::SetStatus(std::u16string_view text) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    status_.assign(text);
    ++statusVersion_;
  }
  changed_.notify_all();
}

void TabEvents::Navigate(std::string path, bool reload) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    navigationPath_ = std::move(path);
    reload_ = reload;
    ++navigationSerial_;
  }
  changed_.notify_all();
}

uint64_t TabEvents::navigationSerial() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return navigationSerial_;
}

void TabEvents::Close() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

std::optional<std::string> TabEvents::Next(Seen& seen, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  // With a predicate, the wait returns at once when the stream is already behind, and spurious
  // wakeups are checked again.
  changed_.wait_for(lock, limit, [&] {
    return closed_ || seen.status < statusVersion_ || seen.navigation < navigationSerial_;
  });
  if (closed_) return std::nullopt;
  std::string events;
  // Several statuses set between two calls give one status event with only the last text, since
  // only counters are compared.
  if (seen.status < statusVersion_) {
    events += "event: status\ndata: ";
    tab_protocol::AppendJsonString(events, status_);
    events += "\n\n";
    seen.status = statusVersion_;
  }
  if (seen.navigation < navigationSerial_) {
    events += "event: navigate\ndata: {\"path\":\"" + navigationPath_ +
              "\",\"reload\":" + (reload_ ? "true" : "false") + "}\n\n";
    seen.navigation = navigationSerial_;
  }
  return events;
}
