// The folder a run works in: dirs.txt, the generated pages and the run's
// scratch files live there. It is handed to whatever reads or writes those
// files; the process's current directory is never used for them.
#ifndef REELBOARD_COLLECTION_WORKING_FOLDER_H_
#define REELBOARD_COLLECTION_WORKING_FOLDER_H_

#include <string>
#include <string_view>

class WorkingFolder {
 public:
  // `path` is absolute.
  explicit WorkingFolder(std::u16string path) : path_(std::move(path)) {}

  const std::u16string& path() const { return path_; }

  // The full path of the run's file `name` in this folder.
  std::u16string File(std::u16string_view name) const;

  // `path` when it is absolute, otherwise `path` taken from this folder, so
  // that what a file here names does not depend on where the program was
  // started.
  std::u16string Resolve(std::u16string_view path) const;

 private:
  std::u16string path_;
};

#endif  // REELBOARD_COLLECTION_WORKING_FOLDER_H_
