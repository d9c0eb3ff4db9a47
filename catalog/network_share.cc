/*
 * Handles shares in the folder list. ParseSharePath splits "//server/share/rest" into parts,
 * ShareMountFolder turns those parts into the GVfs mount path that gets walked, and ConnectShare
 * mounts the share with gio, passing the credentials on its standard input.
 */
#include "catalog/network_share.h"

#include <algorithm>
#include <chrono>

#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/shell.h"
#include "platform/text.h"

namespace {

constexpr std::chrono::seconds kMountTimeLimit{60};

std::u16string LowerAscii(std::u16string_view text) {
  std::u16string lower(text);
  // Only A to Z are lowered; every other unit is kept as it is.
  for (char16_t& unit : lower)
    if (unit >= u'A' && unit <= u'Z') unit += 32;
  return lower;
}

}  // namespace

std::optional<ShareAddress> ParseSharePath(std::u16string_view folder) {
  // The line needs "//" and at least one more character.
  if (folder.size() < 3 || folder.substr(0, 2) != u"//") return std::nullopt;
  folder.remove_prefix(2);
  const size_t serverEnd = folder.find(u'/');
  // An empty server, as in "///x", or no slash after the server is not a share. For example,
  // "//nas/films/new" gives server "nas", share "films" and rest "/new".
  if (serverEnd == 0 || serverEnd == std::u16string_view::npos)
    return std::nullopt;
  ShareAddress address;
  address.server = folder.substr(0, serverEnd);
  folder.remove_prefix(serverEnd + 1);
  const size_t shareEnd = folder.find(u'/');
  // With no further slash, npos takes the rest of the text as the share.
  address.share = folder.substr(0, shareEnd);
  if (address.share.empty()) return std::nullopt;
  if (shareEnd != std::u16string_view::npos)
    address.rest = folder.substr(shareEnd);
  return address;
}

std::u16string ShareMountFolder(const ShareAddress& address) {
  // GVfs names SMB mounts after the lower-cased server and share.
  return platform::UserRuntimeFolder() + u"/gvfs/smb-share:server=" +
         LowerAscii(address.server) + u",share=" + LowerAscii(address.share) +
         address.rest;
}

void ConnectShare(const ShareAddress& address, std::u16string_view user,
                  std::u16string_view password) {
  // gio asks for the user, the domain and the password, one line each; a
  // user written as DOMAIN\user names its domain, otherwise the default
  // domain is taken.
  std::u16string_view domain;
  const size_t backslash = user.find(u'\\');
  if (backslash != std::u16string_view::npos) {
    domain = user.substr(0, backslash);
    user.remove_prefix(backslash + 1);
  }
  // A user without a backslash leaves the domain line empty, so gio takes its default domain.
  std::string answers = platform::NativeFromPath(user) + "\n" +
                        platform::NativeFromPath(domain) + "\n" +
                        platform::NativeFromPath(password) + "\n";
  const std::string location =
      "smb://" + platform::NativeFromPath(address.server) + "/" +
      platform::NativeFromPath(address.share);
  platform::RunProgramWithInput({"gio", "mount", location}, answers,
                                kMountTimeLimit);
  // The answers, password included, are overwritten once gio has read them.
  std::fill(answers.begin(), answers.end(), '\0');
}
