/*
 * Writes and reads the info file beside each video. kElements ties each element name to a
 * MovieRecord field through a member pointer, so writing and reading walk the same table in the
 * same order. Reading decodes the bytes and finds each element's first opening and closing tag in
 * one pass. It copies the text between the tags, cleans the fields marked for it, and then
 * rebuilds searchText. Writing rebuilds searchText first, then replaces the file atomically and
 * synced.
 */
#include "catalog/info_file.h"

#include <array>
#include <bitset>
#include <string_view>

#include "catalog/sidecar_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/unit_search.h"
#include "platform/utf16_file.h"

namespace {

// field points at the MovieRecord member that the element fills; cleanedOnRead picks the fields
// that CleanFieldText runs on after reading.
struct InfoElement {
  std::u16string_view name;
  std::u16string MovieRecord::*field;
  bool cleanedOnRead;
};

// The element order of the file.
constexpr std::array<InfoElement, 12> kElements = {{
    {u"Title", &MovieRecord::Title, true},
    {u"OriginalTitle", &MovieRecord::OriginalTitle, true},
    {u"CountryOfOrigin", &MovieRecord::CountryOfOrigin, true},
    {u"ProductionYear", &MovieRecord::ProductionYear, true},
    {u"Rating", &MovieRecord::Rating, true},
    {u"Genres", &MovieRecord::Genres, true},
    {u"Overview", &MovieRecord::Overview, false},
    {u"Notes", &MovieRecord::Notes, false},
    {u"watched", &MovieRecord::watched, false},
    {u"infourl", &MovieRecord::infourl, false},
    {u"movieurl", &MovieRecord::movieurl, false},
    {u"picurl", &MovieRecord::picurl, false},
}};

constexpr std::u16string_view kDeclaration =
    u"<?xml version=\"1.0\" encoding=\"Unicode\"?>\n<Collection><DVD>";
constexpr std::u16string_view kClosing = u"</DVD></Collection>\n";

// Removed one after another, in this order; spaces go first so that labels
// written with spaces between their characters are caught too.
constexpr std::array<std::u16string_view, 33> kLabels = {
    u" ",        u"\u3000",   u"\uFF1A",   u":",        u"\u25CE",
    u"?",        u"\u3011",   u":",        u"IMDB评分", u"IMDB链接",
    u"IMDB评",   u"IMDB評分", u"英文原名", u"影片类型", u"影片原名",
    u"中文译名", u"中文原名", u"英文片名", u"中文片名", u"出品年代",
    u"英文名",   u"中文名",   u"英文片",   u"中文片",   u"地区",
    u"国家",     u"类别",     u"年代",     u"片名",     u"译名",
    u"别名",     u"英名",     u"原名",
};

constexpr std::u16string_view kSeparators = u"./[";

// The characters of the text that start a label or are a separator, each
// once; most field values hold none and come out unchanged.
std::u16string CleaningMarks(std::u16string_view text) {
  // The table is indexed by UTF-16 unit: one bit per possible unit, set for each label's first
  // unit and each separator. It is built once, on the first call.
  static const std::bitset<0x10000> interesting = [] {
    std::bitset<0x10000> starts;
    for (std::u16string_view label : kLabels) starts.set(label.front());
    for (char16_t separator : kSeparators) starts.set(separator);
    return starts;
  }();
  std::u16string marks;
  // Each interesting unit is recorded only once, so marks stays short.
  for (const char16_t unit : text)
    if (interesting.test(unit) && marks.find(unit) == std::u16string::npos)
      marks += unit;
  return marks;
}

}  // namespace

std::u16string CleanFieldText(std::u16string text) {
  const std::u16string marks = CleaningMarks(text);
  // Nothing to clean: the text is returned as it came.
  if (marks.empty()) return text;
  // Removals only take characters out, so a label whose first character is
  // not in the text to begin with is never found.
  for (std::u16string_view label : kLabels)
    if (marks.find(label.front()) != std::u16string::npos)
      platform::RemoveAll(text, label);
  // Once the labels are gone, everything up to and including the first separator is dropped,
  // unless the separator is the first character. For example, "1999/2000" becomes "2000".
  const size_t separator = text.find_first_of(kSeparators);
  if (separator != std::u16string::npos && separator > 0)
    text.erase(0, separator + 1);
  return text;
}

void UpdateSearchText(MovieRecord& record) {
  std::u16string& text = record.searchText;
  // Cleared first, so repeated calls do not pile up text.
  text.clear();
  // Rating and the last four elements (watched and the three URLs) are left out of what the filter
  // matches.
  for (const std::u16string* part :
       {&record.path, &record.Title, &record.OriginalTitle,
        &record.CountryOfOrigin, &record.ProductionYear, &record.Genres,
        &record.Overview, &record.Notes})
    text += *part;
  platform::ToLowerInPlace(text);
}

std::u16string InfoFileText(const MovieRecord& record) {
  std::u16string text(kDeclaration);
  for (const InfoElement& element : kElements) {
    text += u'<';
    text += element.name;
    text += u'>';
    text += record.*element.field;
    text += u"</";
    text += element.name;
    text += u'>';
  }
  text += kClosing;
  return text;
}

bool WriteInfoFile(MovieRecord& record) {
  // searchText is rebuilt even when the write then fails.
  UpdateSearchText(record);
  return platform::WriteFileAtomically(
      SidecarPath(record, kInfoFileSuffix),
      platform::Utf16FileBytes(InfoFileText(record)),
      platform::Durability::kSynced);
}

namespace {

struct TagPositions {
  size_t opening = std::u16string::npos;  // first "<name>"
  size_t closing = std::u16string::npos;  // first "</name>"
};

// The first opening and closing tag of every element, found in one pass
// over the text; the same positions a search per tag would find.
std::array<TagPositions, kElements.size()> FindTags(std::u16string_view text) {
  // Every position starts as npos through TagPositions' member initializers.
  std::array<TagPositions, kElements.size()> found;
  for (size_t at = platform::FindUnit(text, 0, u'<'); at != std::u16string_view::npos;
       at = platform::FindUnit(text, at + 1, u'<')) {
    // rest begins after "<" or "</"; a "<" at the very end of the text stops the scan.
    const bool closing = at + 1 < text.size() && text[at + 1] == u'/';
    const std::u16string_view rest = text.substr(at + (closing ? 2 : 1));
    if (rest.empty()) break;
    for (size_t i = 0; i < kElements.size(); ++i) {
      const std::u16string_view name = kElements[i].name;
      // A tag counts only when '>' follows the name directly, so "<Titles>" is not taken for
      // Title. The size check keeps rest[name.size()] in range, and the first-unit test skips most
      // names cheaply.
      if (rest[0] != name[0] || rest.size() <= name.size() ||
          !rest.starts_with(name) || rest[name.size()] != u'>')
        continue;
      size_t& position = closing ? found[i].closing : found[i].opening;
      // Only the first occurrence is kept; a later repeat of the tag is ignored.
      if (position == std::u16string::npos) position = at;
      break;
    }
  }
  return found;
}

}  // namespace

void ReadInfoFile(MovieRecord& record) {
  if (const std::optional<std::string> bytes =
          platform::ReadFileBytes(SidecarPath(record, kInfoFileSuffix)))
    FillFromInfoFile(record, *bytes);
}

void FillFromInfoFile(MovieRecord& record, std::string_view bytes) {
  const std::u16string text = platform::DataFileText(bytes);

  const auto tags = FindTags(text);
  for (size_t i = 0; i < kElements.size(); ++i) {
    std::u16string& field = record.*kElements[i].field;
    // The two extra units are '<' and '>'; for "<Title>" at 10 the value starts at 17. The sum is
    // only used once both tags have been found.
    const size_t valueStart = tags[i].opening + kElements[i].name.size() + 2;
    // A missing tag, or a closing tag before the value's start, leaves the field as it was.
    if (tags[i].opening != std::u16string::npos &&
        tags[i].closing != std::u16string::npos && tags[i].closing >= valueStart)
      field.assign(text, valueStart, tags[i].closing - valueStart);
    // Cleaning runs even when the element was not found, on the field's existing value.
    if (kElements[i].cleanedOnRead) field = CleanFieldText(std::move(field));
  }
  UpdateSearchText(record);
}
