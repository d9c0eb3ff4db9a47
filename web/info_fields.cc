#include "web/info_fields.h"

#include <algorithm>
#include <array>

#include "platform/text.h"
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

// The line without the spaces and decorations that pages put between and
// around label characters; only the key is compared with labels.
void BuildInfoKey(std::u16string_view line, std::u16string& key) {
  key.clear();
  for (const char16_t unit : line)
    if (unit != u' ' && unit != u'\u3000' && unit != u'\u25CE' && unit != u'\u3010')
      key += unit;
}

std::u16string MovieRecord::*LabelledField(std::u16string_view key) {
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
  const std::u16string text = HtmlToText(regionMarkup);
  std::u16string overview;
  overview.reserve(text.size());
  std::u16string key;  // reused for every line
  // Empty lines are skipped, so every piece between line feeds is a line.
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(u'\n', start), text.size());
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
    } else {
      overview.append(line);
      overview += u'\n';
    }
  }
  fields.Overview = ReplaceEntities(overview);
  if (fields.Overview.empty()) fields.Overview = kNothingFound;
  return fields;
}

bool ExtractInfoFields(MovieRecord& record, std::u16string_view regionMarkup,
                       const FetchContext& context) {
  const ExtractedFields fields = ExtractFields(regionMarkup);
  context.UpdateRecord(record, [&](MovieRecord& r) { fields.ApplyTo(r); });
  return true;
}
