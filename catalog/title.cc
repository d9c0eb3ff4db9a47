#include "catalog/title.h"

#include <string_view>

#include "platform/text.h"

namespace {

// Removes bracket groups from the first opening bracket through the first
// closing one, as long as the first closing bracket follows the first
// opening bracket.
void RemoveBracketGroups(std::u16string& text, char16_t open, char16_t close) {
  while (true) {
    const size_t start = text.find(open);
    const size_t end = text.find(close);
    if (start == std::u16string::npos || end == std::u16string::npos ||
        end <= start)
      return;
    text.erase(start, end - start + 1);
  }
}

// Cuts the text before the marker's first occurrence, unless it stands at
// the very start.
void CutAtMarker(std::u16string& text, std::u16string_view marker) {
  const size_t found = text.find(marker);
  if (found != std::u16string::npos && found > 0) text.resize(found);
}

}  // namespace

std::u16string TitleFromFileName(std::u16string name) {
  RemoveBracketGroups(name, u'[', u']');
  RemoveBracketGroups(name, u'\u3010', u'\u3011');
  for (std::u16string_view marker : {u"1024", u"720", u"1080", u"HD"})
    CutAtMarker(name, marker);
  platform::ToLowerInPlace(name);
  for (std::u16string_view marker : {u"bd", u"dvd", u"xvid"})
    CutAtMarker(name, marker);
  const size_t lastDot = name.rfind(u'.');
  if (lastDot != std::u16string::npos && lastDot > 0) name.resize(lastDot);
  platform::ReplaceCharWithSpace(name, u'.');
  return std::u16string(platform::TrimSpace(name));
}
