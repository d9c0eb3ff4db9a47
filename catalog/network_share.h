// Network shares in the folder list. A line "//server/share/sub" names a
// Windows-style share; it is reached through its GVfs mount folder, and a
// line that carries a user name and password connects the share first.
#ifndef REELBOARD_CATALOG_NETWORK_SHARE_H_
#define REELBOARD_CATALOG_NETWORK_SHARE_H_

#include <optional>
#include <string>
#include <string_view>

struct ShareAddress {
  std::u16string server;
  std::u16string share;
  std::u16string rest;  // "" or "/sub/folder"
};

// Parses "//server/share[/rest]"; nothing for any other text.
std::optional<ShareAddress> ParseSharePath(std::u16string_view folder);

// The folder under which GVfs shows the mounted share.
std::u16string ShareMountFolder(const ShareAddress& address);

// Mounts the share with `gio mount`, handing the credentials over its
// standard input so they never appear in a process list. The result is not
// looked at: a failed connection shows as a folder that lists nothing.
void ConnectShare(const ShareAddress& address, std::u16string_view user,
                  std::u16string_view password);

#endif  // REELBOARD_CATALOG_NETWORK_SHARE_H_
