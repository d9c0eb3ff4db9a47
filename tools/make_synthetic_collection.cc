// Builds a made-up video collection for the benchmarks, costing inodes but
// almost no disk space: videos are sparse files of their full size.
//
// usage: make_synthetic_collection [--no-info-files | --half-without-information]
//                                  COLLECTION WORKING_FOLDER
//
// COLLECTION (new or empty) receives 100,000 files in 5,000 folders: 20,000
// videos over the size threshold, a poster and its thumbnail for every
// other video, an info file per video (or a small .nfo file instead with
// --no-info-files, so the file count stays the same) and small extras.
// With --half-without-information every other info file has no synopsis,
// so a run looks those movies up.
// WORKING_FOLDER receives a dirs.txt listing COLLECTION.

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bench/synthetic_movie.h"
#include "catalog/folder_list.h"
#include "catalog/info_file.h"
#include "catalog/sidecar_files.h"
#include "platform/files.h"
#include "platform/folder_listing.h"
#include "platform/path_encoding.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

constexpr int kGroupCount = 50;
constexpr int kFoldersPerGroup = 100;
// Most folders hold one movie, some a series or a box set; the cycle
// averages four videos a folder.
constexpr std::array<int, 10> kVideoCountCycle = {1, 1, 1, 2, 2,
                                                  3, 4, 6, 8, 12};
constexpr std::array<std::u16string_view, 5> kFolderKinds = {
    u"Collection", u"合集", u"Favourites", u"经典", u"New"};

struct ExtraFile {
  std::u16string_view name;
  int64_t size;
};
// Files real folders carry besides the movies; the sample is a video under
// the size threshold, which the walk must pass over.
constexpr std::array<ExtraFile, 8> kExtraFiles = {{
    {u"readme.txt", 1'200},
    {u"subtitles.srt", 95'000},
    {u"subtitles.ass", 120'000},
    {u"release.nfo", 3'500},
    {u"checksums.md5", 400},
    {u"links.url", 180},
    {u"subtitles.idx", 40'000},
    {u"Sample.mkv", 25'000'000},
}};

// Enough of a JPEG for an existence test; the wall never decodes posters
// whose thumbnails exist.
constexpr std::string_view kTinyJpeg = "\xFF\xD8\xFF\xD9";

constexpr unsigned kSeed = 20110611;

struct Counts {
  int folders = 0;
  int files = 0;
  int videos = 0;
  int posters = 0;
  int infoFiles = 0;
};

struct Options {
  bool infoFiles = true;
  bool halfWithoutInformation = false;
  std::u16string collection;
  std::u16string workingFolder;
};

class Generator {
 public:
  explicit Generator(const Options& options) : options_(options) {}

  bool Run();
  const Counts& counts() const { return counts_; }

 private:
  bool MakeFolder(const std::u16string& folder, int videoCount);
  bool MakeMovie(const std::u16string& folder, std::u16string_view fileName);
  bool MakeFile(const std::u16string& path, std::string_view bytes,
                int64_t size);
  std::u16string UniqueVideoName(std::set<std::u16string>& taken);

  Options options_;
  synthetic::Random random_{kSeed};
  Counts counts_;
};

std::u16string GroupFolderName(int group) {
  return platform::FormatText(group % 2 ? u"电影 %d" : u"Movies %d", {group});
}

std::u16string LeafFolderName(int index) {
  return platform::FormatText(
      u"%s %d", {kFolderKinds[index % kFolderKinds.size()], index});
}

bool Generator::Run() {
  for (int group = 0; group < kGroupCount; ++group) {
    const std::u16string groupFolder =
        platform::JoinPath(options_.collection, GroupFolderName(group));
    for (int leaf = 0; leaf < kFoldersPerGroup; ++leaf) {
      const int index = group * kFoldersPerGroup + leaf;
      const int videoCount = kVideoCountCycle[index % kVideoCountCycle.size()];
      if (!MakeFolder(platform::JoinPath(groupFolder, LeafFolderName(index)),
                      videoCount))
        return false;
    }
  }
  return true;
}

bool Generator::MakeFolder(const std::u16string& folder, int videoCount) {
  if (!platform::CreateFolders(folder)) {
    std::fprintf(stderr, "cannot create %s\n",
                 platform::NativeFromPath(folder).c_str());
    return false;
  }
  ++counts_.folders;
  std::set<std::u16string> taken;
  for (int i = 0; i < videoCount; ++i) {
    if (!MakeMovie(folder, UniqueVideoName(taken))) return false;
  }
  for (const ExtraFile& extra : kExtraFiles) {
    if (!MakeFile(platform::JoinPath(folder, extra.name), {}, extra.size))
      return false;
  }
  return true;
}

// Names that differ only in letter case would share their sidecar files.
std::u16string Generator::UniqueVideoName(std::set<std::u16string>& taken) {
  while (true) {
    std::u16string name = synthetic::VideoFileName(random_);
    if (taken.insert(platform::ToLower(name)).second) return name;
  }
}

bool Generator::MakeMovie(const std::u16string& folder,
                          std::u16string_view fileName) {
  MovieRecord record = synthetic::TypicalRecord(random_, folder, fileName);
  if (!MakeFile(VideoFilePath(record), {}, synthetic::VideoFileSize(random_)))
    return false;
  // Every other video has its poster and thumbnail.
  const bool even = counts_.videos++ % 2 == 0;
  if (even) {
    const std::u16string poster = SidecarPath(record, kPosterSuffix);
    if (!MakeFile(poster, kTinyJpeg, 0) ||
        !MakeFile(ThumbnailPathFor(poster), kTinyJpeg, 0))
      return false;
    counts_.posters += 1;
  }
  if (!options_.infoFiles)
    return MakeFile(SidecarPath(record, u".nfo"), {}, 2'000);
  if (options_.halfWithoutInformation && !even) record.Overview.clear();
  if (!WriteInfoFile(record)) {
    std::fprintf(stderr, "cannot write the info file of %s\n",
                 platform::NativeFromPath(VideoFilePath(record)).c_str());
    return false;
  }
  ++counts_.infoFiles;
  ++counts_.files;
  return true;
}

// Writes `bytes`, then extends the file to `size` (when larger) without
// allocating blocks.
bool Generator::MakeFile(const std::u16string& path, std::string_view bytes,
                         int64_t size) {
  const std::string native = platform::NativeFromPath(path);
  const int fd =
      open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok && !bytes.empty())
    ok = write(fd, bytes.data(), bytes.size()) ==
         static_cast<ssize_t>(bytes.size());
  if (ok && size > static_cast<int64_t>(bytes.size()))
    ok = ftruncate(fd, size) == 0;
  if (fd >= 0) ok = close(fd) == 0 && ok;
  if (!ok) {
    std::fprintf(stderr, "cannot create %s\n", native.c_str());
    return false;
  }
  ++counts_.files;
  return true;
}

bool IsMissingOrEmpty(const std::u16string& folder) {
  const std::unique_ptr<platform::FolderListing> listing =
      platform::FolderListing::Open(folder);
  platform::FolderEntry entry;
  return !listing || !listing->Next(entry);
}

// The head line of dirs.txt names no folder, so the walk passes over it.
bool WriteCollectionFolderList(const Options& options) {
  return platform::CreateFolders(options.workingFolder) &&
         WriteFolderList(WorkingFolder(options.workingFolder),
                         {options.collection})
             .written;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::u16string> folders;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--no-info-files")
      options.infoFiles = false;
    else if (argument == "--half-without-information")
      options.halfWithoutInformation = true;
    else if (argument.starts_with("-"))
      return std::nullopt;
    else
      folders.push_back(platform::AbsolutePath(platform::PathFromNative(argument)));
  }
  if (folders.size() != 2) return std::nullopt;
  options.collection = std::move(folders[0]);
  options.workingFolder = std::move(folders[1]);
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitializeProcess();
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: make_synthetic_collection [--no-info-files | "
                 "--half-without-information] COLLECTION WORKING_FOLDER\n");
    return 2;
  }
  if (!IsMissingOrEmpty(options->collection)) {
    std::fprintf(stderr, "%s is not empty\n",
                 platform::NativeFromPath(options->collection).c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  Generator generator(*options);
  if (!generator.Run()) return 1;
  if (!WriteCollectionFolderList(*options)) {
    std::fprintf(stderr, "cannot write dirs.txt in %s\n",
                 platform::NativeFromPath(options->workingFolder).c_str());
    return 1;
  }
  const Counts& counts = generator.counts();
  const std::chrono::duration<double> took =
      std::chrono::steady_clock::now() - start;
  std::printf(
      "%d files in %d folders: %d videos, %d posters with thumbnails, "
      "%d info files (%.1f s)\n",
      counts.files, counts.folders, counts.videos, counts.posters,
      counts.infoFiles, took.count());
  return 0;
}
