#include "catalog/folder_walk.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "catalog/info_file.h"
#include "catalog/network_share.h"
#include "catalog/sidecar_files.h"
#include "catalog/title.h"
#include "platform/folder_listing.h"
#include "platform/path_encoding.h"
#include "platform/text.h"

namespace {

constexpr std::u16string_view kVideoExtensions =
    u"rmvb`.avi`.mkv`.wmv`.mpg`.3gp`.mp4`.mp5`.mov`mpeg`.rm";

constexpr char16_t kByteOrderMark = 0xFEFF;

std::u16string LowerTail(std::u16string_view text, size_t count) {
  return platform::ToLower(text.substr(text.size() > count ? text.size() - count : 0));
}

void DropByteOrderMark(std::u16string& text) {
  if (!text.empty() && text.front() == kByteOrderMark) text.erase(0, 1);
}

std::u16string CleanFolderText(std::u16string text) {
  DropByteOrderMark(text);
  return std::u16string(platform::TrimSpace(text));
}

MovieRecord MakeRecord(std::u16string_view folder, std::u16string_view name,
                       std::u16string_view path) {
  MovieRecord record;
  record.path = path;
  record.fileName = name;
  record.folder = folder;
  record.fileTitle = TitleFromFileName(record.fileName);
  platform::ToLowerInPlace(record.path);
  record.searchText = record.path;
  return record;
}

// The folders on the way from the walked line down to the current folder;
// a link that leads back into one of them is not walked again.
using WalkPath = std::vector<platform::FolderIdentity>;

// The kernel's own file systems are not walked: they hold no videos, and
// some lead back to the whole disk without end. They can only be met where
// the walk enters a new file system: at its start, a link or a mount point.
bool IsKernelFolder(platform::FolderListing& listing, const WalkPath& onPath) {
  const bool newFileSystem =
      onPath.empty() || onPath.back().device != listing.identity().device;
  return newFileSystem && listing.OnPseudoFileSystem();
}

void WalkCleanFolder(MovieCollection& collection, const std::u16string& folder,
                     WalkPath& onPath) {
  std::unique_ptr<platform::FolderListing> listing =
      platform::FolderListing::Open(folder);
  if (listing && std::find(onPath.begin(), onPath.end(), listing->identity()) !=
                     onPath.end())
    return;
  // Such a folder counts as one that cannot be listed.
  if (listing && IsKernelFolder(*listing, onPath)) listing.reset();
  FolderSummary summary;
  summary.folder = folder;
  if (listing) {
    onPath.push_back(listing->identity());
    platform::FolderEntry entry;
    std::u16string path;  // reused for every entry
    while (listing->Next(entry)) {
      if (entry.isFolder) {
        platform::AssignJoinedPath(path, folder, entry.name);
        if (!platform::Contains(path, u"RECYCLE")) WalkCleanFolder(collection, path, onPath);
        ++summary.subfolderCount;
        continue;
      }
      // The rules look at the last four characters, so a name that long
      // tells what a file is without its path being made: most files are
      // neither videos nor pictures.
      const bool nameTells = entry.name.size() >= 4;
      if (!nameTells) platform::AssignJoinedPath(path, folder, entry.name);
      const std::u16string_view judged = nameTells ? entry.name : path;
      if (IsVideoFile(judged) && listing->SizeOfCurrent() > kVideoSizeThreshold) {
        // The name is tested before the size, which is what costs here.
        if (nameTells) platform::AssignJoinedPath(path, folder, entry.name);
        MovieRecord record = MakeRecord(folder, entry.name, path);
        // The info file is read through the open folder: the same file as
        // ReadInfoFile finds, without resolving the folder's path again.
        if (const std::optional<std::string> info =
                listing->ReadFile(SidecarName(record, kInfoFileSuffix)))
          FillFromInfoFile(record, *info);
        collection.movies.push_back(std::move(record));
        ++summary.videoCount;
      } else if (IsPosterPicture(judged)) {
        // The folder's path may name it a thumbnail's, too.
        if (nameTells) platform::AssignJoinedPath(path, folder, entry.name);
        if (!IsPosterPicture(path)) continue;
        if (summary.posterCount == 0) summary.firstPoster = path;
        ++summary.posterCount;
      }
    }
    onPath.pop_back();
  }
  collection.folderSummaries.push_back(std::move(summary));
}

// A share may be written the Windows way, with backslashes; only the folder
// part is converted, a user name like DOMAIN\user keeps its backslash.
void ConvertShareBackslashes(std::u16string& line) {
  if (!line.starts_with(u"\\\\")) return;
  const size_t folderEnd = std::min(line.find(u'\t'), line.size());
  std::replace(line.begin(), line.begin() + folderEnd, u'\\',
               platform::kSeparator);
}

// Only "/" itself keeps its separator: it walks the root.
void DropTrailingSeparator(std::u16string& folder) {
  if (folder.size() > 1 && folder.back() == platform::kSeparator)
    folder.pop_back();
}

}  // namespace

bool IsVideoFile(std::u16string_view path) {
  return platform::Contains(kVideoExtensions, LowerTail(path, 4)) ||
         platform::Contains(kVideoExtensions, LowerTail(path, 3));
}

bool IsPosterPicture(std::u16string_view path) {
  return LowerTail(path, 4) == u".jpg" && !platform::Contains(path, u".thumb.");
}

void WalkFolder(MovieCollection& collection, std::u16string folder) {
  folder = CleanFolderText(std::move(folder));
  if (folder.empty()) return;
  WalkPath onPath;
  WalkCleanFolder(collection, folder, onPath);
}

int ScanConfiguredFolder(MovieCollection& collection, std::u16string line) {
  line = CleanFolderText(std::move(line));
  ConvertShareBackslashes(line);
  DropTrailingSeparator(line);

  std::vector<std::u16string> fields{line};
  const size_t tab = line.find(u'\t');
  if (line.starts_with(u"//") && tab != std::u16string::npos && tab > 0) {
    fields = platform::SplitText(line, u'\t');
    fields.resize(3);
    DropTrailingSeparator(fields[0]);
  }
  std::u16string folder = std::move(fields[0]);
  if (const std::optional<ShareAddress> share = ParseSharePath(folder)) {
    if (fields.size() == 3) ConnectShare(*share, fields[1], fields[2]);
    std::u16string mountFolder = ShareMountFolder(*share);
    collection.listedFolders[mountFolder] = std::move(folder);
    folder = std::move(mountFolder);
  } else if (!folder.empty()) {
    folder = collection.workingFolder.Resolve(folder);
  }
  WalkFolder(collection, std::move(folder));
  return 0;
}
