/*
 * Implements the recording browser host. Every member takes the one mutex, so a test may read
 * records while the code under test calls in from another thread.
 */
#include "tests/test_browser_host.h"

namespace testing_support {

// Both navigations record a visit and make the address current, as a browser would, and Navigate2
// marks its visits.
void TestBrowserHost::Navigate(const std::u16string& address) {
  std::lock_guard<std::mutex> guard(mutex_);
  visits_.push_back({false, address});
  address_ = address;
}

void TestBrowserHost::Navigate2(const std::u16string& address) {
  std::lock_guard<std::mutex> guard(mutex_);
  visits_.push_back({true, address});
  address_ = address;
}

std::u16string TestBrowserHost::CurrentAddress() {
  std::lock_guard<std::mutex> guard(mutex_);
  return address_;
}

void TestBrowserHost::Reload() {
  std::lock_guard<std::mutex> guard(mutex_);
  ++reloads_;
}

void TestBrowserHost::ShowStatusText(std::u16string_view text) {
  std::lock_guard<std::mutex> guard(mutex_);
  statuses_.emplace_back(text);
}

void TestBrowserHost::PostToUiThread(std::function<void()> work) {
  std::lock_guard<std::mutex> guard(mutex_);
  posted_.push_back(std::move(work));
}

// Takes one item at a time under the lock and runs it unlocked, so work may post more work without
// deadlock, and that new work runs in the same loop.
void TestBrowserHost::RunPostedWork() {
  while (true) {
    std::function<void()> work;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      if (posted_.empty()) return;
      work = std::move(posted_.front());
      posted_.pop_front();
    }
    work();
  }
}

void TestBrowserHost::SetAddress(std::u16string address) {
  std::lock_guard<std::mutex> guard(mutex_);
  address_ = std::move(address);
}

std::vector<TestBrowserHost::Visit> TestBrowserHost::visits() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return visits_;
}

// Moves seenVisits_ to the end, so the next call returns only the visits made after this one.
std::vector<std::u16string> TestBrowserHost::NewAddresses() {
  std::lock_guard<std::mutex> guard(mutex_);
  std::vector<std::u16string> addresses;
  for (size_t i = seenVisits_; i < visits_.size(); ++i) addresses.push_back(visits_[i].address);
  seenVisits_ = visits_.size();
  return addresses;
}

std::vector<std::u16string> TestBrowserHost::statuses() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return statuses_;
}

int TestBrowserHost::reloads() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return reloads_;
}

}  // namespace testing_support
