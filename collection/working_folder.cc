/*
 * Builds the paths of the working folder's files; a path that starts with the separator is kept
 * unchanged.
 */
#include "collection/working_folder.h"

#include "platform/path_encoding.h"

std::u16string WorkingFolder::File(std::u16string_view name) const {
  return platform::JoinPath(path_, name);
}

std::u16string WorkingFolder::Resolve(std::u16string_view path) const {
  if (path.starts_with(platform::kSeparator)) return std::u16string(path);
  return platform::JoinPath(path_, path);
}
