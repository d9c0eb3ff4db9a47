#include "catalog/info_file.h"

#include <array>
#include <string_view>

#include "catalog/sidecar_files.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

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

}  // namespace

std::u16string CleanFieldText(std::u16string text) {
  for (std::u16string_view label : kLabels) platform::RemoveAll(text, label);
  const size_t separator = text.find_first_of(kSeparators);
  if (separator != std::u16string::npos && separator > 0)
    text.erase(0, separator + 1);
  return text;
}

void UpdateSearchText(MovieRecord& record) {
  std::u16string& text = record.searchText;
  text.clear();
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
  UpdateSearchText(record);
  std::string bytes = "\xFF\xFE";
  bytes += platform::ToUtf16Le(InfoFileText(record));
  return platform::WriteFileAtomically(SidecarPath(record, kInfoFileSuffix),
                                       bytes, platform::Durability::kSynced);
}

void ReadInfoFile(MovieRecord& record) {
  const std::optional<std::string> bytes =
      platform::ReadFileBytes(SidecarPath(record, kInfoFileSuffix));
  if (!bytes) return;
  std::u16string text = platform::FromUtf16Le(*bytes);
  platform::CutAtFirstNul(text);

  std::u16string tag;
  for (const InfoElement& element : kElements) {
    std::u16string& field = record.*element.field;
    tag.assign(u"<").append(element.name).append(u">");
    const size_t open = text.find(tag);
    tag.insert(1, u"/");
    const size_t close = text.find(tag);
    const size_t valueStart = open + tag.size() - 1;
    if (open != std::u16string::npos && close != std::u16string::npos &&
        close >= valueStart)
      field.assign(text, valueStart, close - valueStart);
    if (element.cleanedOnRead) field = CleanFieldText(std::move(field));
  }
  UpdateSearchText(record);
}
