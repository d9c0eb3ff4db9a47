// The view without a window. It owns the library and starts its run, shows
// the pages through a BrowserHost, carries the pages' commands to the page
// actions, and stops the run when the window closes. The desktop window
// and the web shell each host one; so do the tests.
//
// Everything here runs on the host's user-interface thread, except the
// LibraryView calls, which come from the run and the poster threads and
// are handed over to that thread.
#ifndef REELBOARD_VIEW_REELBOARD_VIEW_H_
#define REELBOARD_VIEW_REELBOARD_VIEW_H_

#include <mutex>
#include <string>
#include <string_view>

#include "collection/working_folder.h"
#include "library/library_view.h"
#include "library/movie_library.h"
#include "pages/page_commands.h"
#include "platform/shell.h"
#include "view/browser_host.h"

class ReelboardView final : public LibraryView {
 public:
  // The host outlives the view. The library works in `workingFolder`; its
  // settings (web hosts, time limit, default folders) are set through
  // library() before OnInitialUpdate.
  ReelboardView(BrowserHost& host, WorkingFolder workingFolder);
  // Stops the workers and waits for them. After a ShutDown that returned
  // false the host leaves the process instead (see ShutDown).
  ~ReelboardView() override;

  ReelboardView(const ReelboardView&) = delete;
  ReelboardView& operator=(const ReelboardView&) = delete;

  MovieLibrary& library() { return library_; }
  bool ready() const { return ready_; }

  // The window shows the view for the first time: starts the run (once,
  // however often this is called) and shows the placeholder.
  void OnInitialUpdate();

  // A command the run posted (ID_WALL_READY, ID_WALL_REFRESH), or F5,
  // which gives ID_WALL_REFRESH.
  void OnWindowCommand(int command);

  // The application became the active one (true) or another one did.
  void OnActivationChanged(bool active);

  // A page's window.external.ExtCommand(number, text): false, doing
  // nothing, until the collection is ready; true for every number after.
  bool ExtCommand(int number, std::u16string text);

  // The window closes: deletes the working folder's temporary files, asks
  // the run and the workers to stop and gives each 10 ms to end. True when
  // every thread has ended. False when one is still inside a download,
  // which it leaves within about a second: the host then ends the process
  // with std::_Exit instead of destroying the view, whose destructor would
  // wait. Files are written to a temporary name and renamed, so an exit at
  // any moment leaves none half-written.
  bool ShutDown();

  // How commands 2 and 6 reach the desktop; tests replace them.
  FileAction openFile = platform::OpenWithDefaultProgram;
  FileAction showInFileManager = platform::ShowInFileManager;

  // LibraryView.
  void ShowStatus(std::u16string_view text) override;
  void PostCommand(int command) override;
  void OfferFolderList(const std::u16string& fullPath) override;
  std::u16string CurrentAddress() override;
  void Navigate(const std::u16string& address) override;

 private:
  void OnWallReady();
  void OnWallRefresh();
  std::u16string StartAddress() const;

  // The page actions behind ExtCommand.
  void Play(const std::u16string& text);
  void Search(std::u16string text);
  void Save(const std::u16string& text);
  // Shows a page an action wrote; "" leaves the page shown.
  void ShowPage(const std::u16string& address);

  void ShowLatestStatus();

  BrowserHost& host_;
  bool ready_ = false;
  bool inBackground_ = false;
  bool shutDown_ = false;

  // Status texts come from many threads; only the latest is shown, by at
  // most one posted call at a time.
  std::mutex statusMutex_;
  std::u16string latestStatus_;
  bool statusPosted_ = false;

  // Last, so that it goes first: its workers may still call the view
  // while it waits for them.
  MovieLibrary library_;
};

#endif  // REELBOARD_VIEW_REELBOARD_VIEW_H_
