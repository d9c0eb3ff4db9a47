#include "library/library_run.h"

#include "catalog/folder_walk.h"
#include "library/folder_list.h"
#include "library/split_text.h"
#include "pages/stored_text.h"
#include "pages/wall_page.h"
#include "platform/files.h"
#include "stored_texts.h"

namespace {

constexpr std::u16string_view kSearchingStatus = u"搜索目录中，请等待。。。";

void ScanFolderLines(MovieLibrary& library,
                     const std::vector<std::u16string>& lines) {
  for (const std::u16string& line : lines) {
    std::u16string status(kSearchingStatus);
    status += ShownFolderLine(line);
    ShowStatus(library, status);
    ScanConfiguredFolder(library, line);
  }
}

void ScanDefaultFoldersAndWriteList(MovieLibrary& library,
                                    std::u16string_view defaultFolders) {
  ScanFolderLines(library, SplitText(defaultFolders, u'\n'));
  WriteFolderList(FoldersForNewList(library.movies));
  ShowStatus(library, u"请修改目录文件DIRS.TXT");
  if (library.view != nullptr)
    library.view->OfferFolderList(platform::FullPath(kFolderListName));
}

}  // namespace

std::u16string DefaultFolderList() {
  return DecodeStoredBytes(stored_text::DefaultFolderList);
}

void RunLocalPhase(MovieLibrary& library, std::u16string_view defaultFolders) {
  ShowStatus(library, kSearchingStatus);
  ScanFolderLines(library, ReadFolderList());
  if (library.movies.empty())
    ScanDefaultFoldersAndWriteList(library, defaultFolders);
  if (!library.movies.empty()) ShowStatus(library, u"整理数据，请等待。。。");
  MergeFolderSummaries(library);
  if (library.view != nullptr) library.view->PostCommand(ID_WALL_READY);
  WriteWallPage(library);
}

void RunLibrary(MovieLibrary& library) { RunLocalPhase(library); }
