// Shared pieces of the tests: a scoped temporary folder, small file
// builders, and a view that records what the run tells it.
#ifndef REELBOARD_TESTS_TEST_SUPPORT_H_
#define REELBOARD_TESTS_TEST_SUPPORT_H_

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "collection/working_folder.h"
#include "library/library_view.h"

namespace testing_support {

// Native (byte) paths, as a user's files have them.
class TempFolder {
 public:
  // Creates a fresh folder under /tmp, removed with everything in it at
  // destruction.
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::u16string widePath() const;
  // path() + "/" + relative
  std::string Native(std::string_view relative) const;
  std::u16string Wide(std::string_view relative) const;
  // The folder as a run's working folder.
  WorkingFolder AsWorkingFolder() const { return WorkingFolder(widePath()); }

 private:
  std::string path_;
};

// For collections that are only walked or read: no file is ever written
// there.
inline WorkingFolder UnusedWorkingFolder() {
  return WorkingFolder(u"/nonexistent/working-folder");
}

void MakeFolders(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
// A file of `size` bytes that takes no disk space.
void MakeSparseFile(const std::string& path, int64_t size);
void MakeVideo(const std::string& path);  // 40 MB, sparse
// A real JPEG picture of the given size.
void MakeJpeg(const std::string& path, int width, int height);
// Names in a folder, sorted, for comparisons.
std::vector<std::string> ListNames(const std::string& folder);

// dirs.txt as the program writes it: FF FE, then UTF-16LE.
void WriteFolderListFile(const std::string& path, std::u16string_view text);

// The text in a character set iconv knows ("UTF-8", "GBK", "BIG5").
std::string Encode(std::u16string_view text, const char* characterSet);

std::u16string U16(std::string_view utf8);
std::string U8(std::u16string_view text);

class RecordingView : public LibraryView {
 public:
  void ShowStatus(std::u16string_view text) override;
  void PostCommand(int command) override;
  void OfferFolderList(const std::u16string& fullPath) override;
  std::u16string CurrentAddress() override;
  void Navigate(const std::u16string& address) override;

  void SetAddress(std::u16string address);
  // Called, on the poster's thread, for every posted command.
  void OnCommand(std::function<void(int)> callback);
  std::vector<std::u16string> statuses() const;
  std::vector<std::u16string> navigations() const;
  std::vector<int> commands() const;
  std::vector<std::u16string> offeredLists() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::u16string> statuses_;
  std::vector<int> commands_;
  std::vector<std::u16string> offeredLists_;
  std::u16string address_;
  std::vector<std::u16string> navigations_;
  std::function<void(int)> onCommand_;
};

}  // namespace testing_support

#endif  // REELBOARD_TESTS_TEST_SUPPORT_H_
