/*
 * Implements the shared test helpers on POSIX calls. They cover a temporary folder under /tmp
 * removed recursively at destruction, file builders, a JPEG maker on libvips, an encoder on iconv,
 * and RecordingView, which keeps what the library tells its view behind one mutex. Most builders
 * throw std::runtime_error through Check when set-up fails, so the test stops there.
 */
#include "tests/test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vips/vips.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "platform/path_encoding.h"
#include "platform/text.h"

namespace testing_support {
namespace {

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("test set-up failed: " + what);
}

// Uses lstat, so a symbolic link is unlinked and its target's tree is left alone. A folder is
// first made 0755 so it can be emptied even if a test took its permissions. Names are collected
// and the stream closed before recursing.
void RemoveTree(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return;
  if (S_ISDIR(info.st_mode)) {
    chmod(path.c_str(), 0755);
    if (DIR* dir = opendir(path.c_str())) {
      std::vector<std::string> names;
      while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(dir);
      for (const std::string& name : names) RemoveTree(path + "/" + name);
    }
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

}  // namespace

TempFolder::TempFolder() {
  // mkdtemp replaces the six X's in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/reelboard-test-XXXXXX";
  Check(mkdtemp(pattern) != nullptr, "mkdtemp");
  path_ = pattern;
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::u16string TempFolder::widePath() const {
  return platform::PathFromNative(path_);
}

std::string TempFolder::Native(std::string_view relative) const {
  return path_ + "/" + std::string(relative);
}

std::u16string TempFolder::Wide(std::string_view relative) const {
  return platform::PathFromNative(Native(relative));
}

void MakeFolders(const std::string& path) {
  // Makes each prefix that ends before a slash, then the whole path, starting after the first
  // character so '/' alone is not tried. mkdir errors are ignored, so for '/a/b' it makes '/a' and
  // then '/a/b'.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0755);
    if (slash == std::string::npos) break;
  }
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Checking good() after the write catches both a file that could not be opened and a failed
  // write.
  Check(out.good(), "write " + path);
}

std::string ReadBytes(const std::string& path) {
  // A missing file reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Exists(const std::string& path) {
  struct stat info;
  // Uses lstat, so a dangling link still counts as existing.
  return lstat(path.c_str(), &info) == 0;
}

void MakeSparseFile(const std::string& path, int64_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Check(fd >= 0, "create " + path);
  // ftruncate extends the file with a hole, reaching the size without writing data.
  Check(ftruncate(fd, size) == 0, "truncate " + path);
  close(fd);
}

void MakeVideo(const std::string& path) { MakeSparseFile(path, 40'000'000); }

void MakeJpeg(const std::string& path, int width, int height) {
  static std::once_flag started;
  // VIPS_INIT runs only once per process, even when several threads make pictures.
  std::call_once(started, [] { VIPS_INIT("reelboard-tests"); });
  VipsImage* image = nullptr;
  // Builds a coordinate image, casts it to unsigned char for jpegsave, and releases each
  // intermediate image once the next one exists.
  Check(vips_xyz(&image, width, height, nullptr) == 0, "vips_xyz");
  VipsImage* bytes = nullptr;
  Check(vips_cast_uchar(image, &bytes, nullptr) == 0, "vips_cast");
  g_object_unref(image);
  void* buffer = nullptr;
  size_t length = 0;
  Check(vips_jpegsave_buffer(bytes, &buffer, &length, nullptr) == 0, "jpegsave");
  g_object_unref(bytes);
  WriteBytes(path, std::string_view(static_cast<const char*>(buffer), length));
  g_free(buffer);
}

std::vector<std::string> ListNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  // readdir gives entries in no set order, so the names are sorted.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteFolderListFile(const std::string& path, std::u16string_view text) {
  WriteBytes(path, "\xFF\xFE" + platform::ToUtf16Le(text));
}

std::string Encode(std::u16string_view text, const char* characterSet) {
  iconv_t cd = iconv_open(characterSet, "UTF-16LE");
  Check(cd != reinterpret_cast<iconv_t>(-1), "iconv_open");
  std::string input = platform::ToUtf16Le(text);
  // The output room is twice the UTF-16 size plus 16 bytes. iconv returns -1 both for a character
  // the set cannot hold and when the room runs out, and either fails the set-up.
  std::string output(input.size() * 2 + 16, '\0');
  char* in = input.data();
  size_t inLeft = input.size();
  char* out = output.data();
  size_t outLeft = output.size();
  const size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
  iconv_close(cd);
  Check(done != static_cast<size_t>(-1), "the text fits the character set");
  // Cuts off the unused tail of the output buffer.
  output.resize(output.size() - outLeft);
  return output;
}

std::u16string U16(std::string_view utf8) { return platform::FromUtf8(utf8); }
std::string U8(std::u16string_view text) { return platform::ToUtf8(text); }

void RecordingView::ShowStatus(std::u16string_view text) {
  std::lock_guard<std::mutex> guard(mutex_);
  statuses_.emplace_back(text);
}

// The callback is copied under the lock and called outside it, so it may call back into the view,
// such as commands(), without deadlock.
void RecordingView::PostCommand(int command) {
  std::function<void(int)> callback;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    commands_.push_back(command);
    callback = onCommand_;
  }
  if (callback) callback(command);
}

void RecordingView::OnCommand(std::function<void(int)> callback) {
  std::lock_guard<std::mutex> guard(mutex_);
  onCommand_ = std::move(callback);
}

void RecordingView::OfferFolderList(const std::u16string& fullPath) {
  std::lock_guard<std::mutex> guard(mutex_);
  offeredLists_.push_back(fullPath);
}

std::u16string RecordingView::CurrentAddress() {
  std::lock_guard<std::mutex> guard(mutex_);
  return address_;
}

void RecordingView::Navigate(const std::u16string& address) {
  std::lock_guard<std::mutex> guard(mutex_);
  navigations_.push_back(address);
}

void RecordingView::SetAddress(std::u16string address) {
  std::lock_guard<std::mutex> guard(mutex_);
  address_ = std::move(address);
}

std::vector<std::u16string> RecordingView::navigations() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return navigations_;
}

std::vector<std::u16string> RecordingView::statuses() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return statuses_;
}

std::vector<int> RecordingView::commands() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return commands_;
}

std::vector<std::u16string> RecordingView::offeredLists() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return offeredLists_;
}

}  // namespace testing_support
