// What the library run needs from whoever shows it: the desktop window, the
// web shell or a batch run. Calls come from the run and the poster threads.
#ifndef REELBOARD_LIBRARY_LIBRARY_VIEW_H_
#define REELBOARD_LIBRARY_LIBRARY_VIEW_H_

#include <string>
#include <string_view>

// Window commands the run posts to the view.
constexpr int ID_WALL_REFRESH = 32771;
constexpr int ID_WALL_READY = 32772;

class LibraryView {
 public:
  virtual ~LibraryView() = default;

  // Shows a progress text; the latest call wins.
  virtual void ShowStatus(std::u16string_view text) = 0;

  // Queues a command for the view's own thread and returns at once.
  virtual void PostCommand(int command) = 0;

  // A new folder list was written because the listed folders held no video;
  // the window opens it for editing, a batch run tells where it is.
  virtual void OfferFolderList(const std::u16string& fullPath) = 0;

  // The address of the page shown, and a request to show (or reload) one;
  // a view without pages answers "" and ignores the request.
  virtual std::u16string CurrentAddress() = 0;
  virtual void Navigate(const std::u16string& address) = 0;
};

#endif  // REELBOARD_LIBRARY_LIBRARY_VIEW_H_
