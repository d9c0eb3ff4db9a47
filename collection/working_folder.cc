#include "collection/working_folder.h"

#include "platform/path_encoding.h"

std::u16string WorkingFolder::File(std::u16string_view name) const {
  return platform::JoinPath(path_, name);
}
