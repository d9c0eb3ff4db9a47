/*
 * Ties the library's state to the wall writer, the view's status line and the download context.
 */
#include "library/movie_library.h"

#include "stored/stored_text.h"
#include "stored_texts.h"

std::u16string DefaultFolderList() {
  return DecodeStoredBytes(stored_text::DefaultFolderList);
}

WallWrite WriteWall(MovieLibrary& library) {
  WallWrite write = WriteWallPage(library.collection, library.wallTiles);
  // RunLibrary reports this flag as wallWritten.
  library.lastWallWriteFailed = !write.written;
  return write;
}

void ShowStatus(MovieLibrary& library, std::u16string_view text) {
  if (library.view != nullptr) library.view->ShowStatus(text);
}

// The context holds pointers into this library, which must outlive it.
FetchContext MovieLibrary::MakeFetchContext() {
  FetchContext context(collection.workingFolder);
  context.hosts = hosts;
  context.stopRequested = &stopRequested;
  context.limits = downloadLimits;
  context.listedFolders = &collection.listedFolders;
  context.recordLock = &collection.recordLock;
  return context;
}
