/*
 * Maps the view's addresses to served paths and keeps, under a mutex, the address the window shows
 * and the last "about:" address. The view's navigations reach the tabs through TabEvents, and tab
 * reports set the address back. Between BeginCommand and EndCommand on the user-interface thread,
 * Navigate holds the page instead of sending it, so only the commanding tab follows it.
 */
#include "shell/tab_host.h"

#include <algorithm>
#include <utility>

#include "shell/tab_protocol.h"

namespace {

constexpr std::u16string_view kInlinePage = u"about:";

}  // namespace

TabHost::TabHost(WorkQueue& ui, TabEvents& events, PageAddresses pages)
    : ui_(ui), events_(events), pages_(std::move(pages)) {}

std::optional<std::string> TabHost::Show(const std::u16string& address) {
  std::optional<std::string> path;
  std::lock_guard<std::mutex> guard(mutex_);
  // An "about:" address is served as the placeholder page, and its markup is the text after the
  // prefix.
  if (address.starts_with(kInlinePage)) {
    placeholder_ = address;
    path = tab_protocol::kPlaceholderPath;
  } else {
    path = pages_.ServedPath(address);
  }
  // An address that is not served leaves the current address unchanged and is never navigated to.
  if (path) address_ = address;
  return path;
}

void TabHost::Navigate(const std::u16string& address) {
  std::optional<std::string> path = Show(address);
  if (!path) return;
  if (inCommand_)
    commandPage_ = std::move(path);
  else
    events_.Navigate(std::move(*path), false);
}

void TabHost::Navigate2(const std::u16string& address) {
  if (std::optional<std::string> path = Show(address))
    events_.Navigate(std::move(*path), false);
}

std::u16string TabHost::CurrentAddress() {
  std::lock_guard<std::mutex> guard(mutex_);
  return address_;
}

// Sends the window's current path with reload set, so the tabs reload their page rather than
// assign a new one.
void TabHost::Reload() { events_.Navigate(ShownPath(), true); }

void TabHost::ShowStatusText(std::u16string_view text) { events_.SetStatus(text); }

void TabHost::PostToUiThread(std::function<void()> work) { ui_.Post(std::move(work)); }

void TabHost::OnTabShows(std::string_view path) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (path == tab_protocol::kPlaceholderPath) {
    // A placeholder report that comes before any "about:" address was shown keeps the current
    // address.
    if (!placeholder_.empty()) address_ = placeholder_;
  } else if (std::optional<std::u16string> page = pages_.PageFile(path)) {
    address_ = std::move(*page);
  }
}

std::string TabHost::ShownPath() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return pages_.ServedPath(address_).value_or(tab_protocol::kPlaceholderPath);
}

std::u16string TabHost::PlaceholderMarkup() const {
  std::lock_guard<std::mutex> guard(mutex_);
  // min keeps substr in range while placeholder_ is still empty.
  return placeholder_.substr(std::min(placeholder_.size(), kInlinePage.size()));
}

void TabHost::BeginCommand() {
  inCommand_ = true;
  commandPage_.reset();
}

std::optional<std::string> TabHost::EndCommand() {
  inCommand_ = false;
  return std::exchange(commandPage_, std::nullopt);
}
