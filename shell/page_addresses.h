// How the view's page addresses and the paths a tab loads map onto each
// other. The view names a page by its file in the working folder; the shell
// serves each page the program writes there at "/" and its name, and
// nothing else of that folder: not the folder list, and least of all the
// scratch copies of pages downloaded from the web.
#ifndef REELBOARD_SHELL_PAGE_ADDRESSES_H_
#define REELBOARD_SHELL_PAGE_ADDRESSES_H_

#include <optional>
#include <string>
#include <string_view>

#include "collection/working_folder.h"

class PageAddresses {
 public:
  explicit PageAddresses(WorkingFolder folder) : folder_(std::move(folder)) {}

  // The path a tab loads for the view's `address`; nothing for an address
  // that is not one of the pages.
  std::optional<std::string> ServedPath(std::u16string_view address) const;

  // The page file served at `path`, which is also the view's address of
  // that page; nothing for any other path.
  std::optional<std::u16string> PageFile(std::string_view path) const;

 private:
  WorkingFolder folder_;
};

#endif  // REELBOARD_SHELL_PAGE_ADDRESSES_H_
