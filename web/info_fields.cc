#include "web/info_fields.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "platform/text.h"
#include "platform/unit_search.h"
#include "web/page_decoding.h"

namespace {

// Lines this long are prose, whatever they begin with.
constexpr size_t kLongestLabelledLine = 254;

struct LabelRow {
  std::u16string_view label;
  std::array<std::u16string_view, 6> unless;  // empty entries unused
  std::u16string MovieRecord::*field;
};

// Tried in order; the first row that holds decides.
const std::array<LabelRow, 16> kLabelTable = {{
    {u"IMDB", {}, &MovieRecord::Rating},
    {u"国家", {}, &MovieRecord::CountryOfOrigin},
    {u"地区", {}, &MovieRecord::CountryOfOrigin},
    {u"年代", {}, &MovieRecord::ProductionYear},
    {u"出品年代", {}, &MovieRecord::ProductionYear},
    {u"中文", {u"中文简介"}, &MovieRecord::Title},
    {u"英名", {}, &MovieRecord::OriginalTitle},
    {u"英文", {}, &MovieRecord::OriginalTitle},
    {u"原名", {}, &MovieRecord::OriginalTitle},
    {u"影片原名", {}, &MovieRecord::OriginalTitle},
    {u"译名", {}, &MovieRecord::Title},
    {u"别名", {}, &MovieRecord::OriginalTitle},
    {u"片名",
     {u"片名&", u"片名来", u"片名中的", u"片名的由", u"片名的来", u"片名的意"},
     &MovieRecord::OriginalTitle},
    {u"影片类型", {}, &MovieRecord::Genres},
    {u"类别", {}, &MovieRecord::Genres},   // simplified 别
    {u"类別", {}, &MovieRecord::Genres},   // traditional 別
}};

// Labels and their exclusions (four characters at most) are compared with
// the start of a key only, so this much of it is all that is looked at.
constexpr size_t kKeyLength = 8;

// The start of the line without the spaces and decorations that pages put
// between and around label characters; only the key is compared with labels.
void BuildInfoKey(std::u16string_view line, std::u16string& key) {
  key.clear();
  for (size_t i = 0; i < line.size() && key.size() < kKeyLength; ++i) {
    const char16_t unit = line[i];
    if (unit != u' ' && unit != u'\u3000' && unit != u'\u25CE' && unit != u'\u3010')
      key += unit;
  }
}

std::u16string MovieRecord::*LabelledField(std::u16string_view key) {
  // Most lines are prose, and their first character starts no label.
  static const std::bitset<0x10000> firstCharacters = [] {
    std::bitset<0x10000> table;
    for (const LabelRow& row : kLabelTable) table.set(row.label.front());
    return table;
  }();
  if (key.empty() || !firstCharacters.test(key.front())) return nullptr;
  for (const LabelRow& row : kLabelTable) {
    if (!key.starts_with(row.label)) continue;
    bool excluded = false;
    for (const std::u16string_view unless : row.unless)
      excluded = excluded || (!unless.empty() && key.starts_with(unless));
    if (!excluded) return row.field;
  }
  return nullptr;
}

}  // namespace

void ExtractedFields::ApplyTo(MovieRecord& record) const {
  for (const auto& [field, value] : labelled) record.*field = value;
  record.Overview = Overview;
}

ExtractedFields ExtractFields(std::u16string_view regionMarkup) {
  ExtractedFields fields;
  // The synopsis is gathered in the text's own buffer: each line it keeps
  // is written no further on than where the line was read.
  std::u16string text = HtmlToText(regionMarkup);
  size_t written = 0;
  std::u16string key;  // reused for every line
  // Empty lines are skipped, so every piece between line feeds is a line.
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(platform::FindUnit(text, start, u'\n'), text.size());
    const std::u16string_view line =
        platform::TrimSpace(std::u16string_view(text).substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    std::u16string MovieRecord::*field = nullptr;
    if (line.size() <= kLongestLabelledLine) {
      BuildInfoKey(line, key);
      field = LabelledField(key);
    }
    if (field != nullptr) {
      fields.labelled.emplace_back(field, line);
      continue;
    }
    std::char_traits<char16_t>::move(text.data() + written, line.data(), line.size());
    written += line.size();
    if (written < text.size())
      text[written] = u'\n';
    else
      text.push_back(u'\n');  // the last line, read to the very end
    ++written;
  }
  text.resize(written);
  ReplaceEntities(text);
  fields.Overview = text.empty() ? std::u16string(kNothingFound) : std::move(text);
  return fields;
}

