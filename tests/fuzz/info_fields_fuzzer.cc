// ExtractFields on any region markup: the synopsis is never empty, labelled
// lines are single trimmed lines, and applying them to a record leaves it
// holding exactly what was extracted.
#include "fuzz_support.h"
#include "web/info_fields.h"

namespace {

void CheckFields(const ExtractedFields& fields) {
  FUZZ_CHECK(!fields.Overview.empty());
  for (const auto& [field, line] : fields.labelled) {
    FUZZ_CHECK(field != nullptr);
    FUZZ_CHECK(!line.empty());
    FUZZ_CHECK(line.find(u'\n') == std::u16string::npos);
    FUZZ_CHECK(platform::TrimSpace(line).size() == line.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string markup = fuzz::PageFromInput(fuzz::AsBytes(data, size));
  const ExtractedFields fields = ExtractFields(markup);
  CheckFields(fields);
  MovieRecord record;
  record.Overview = u"stale synopsis";
  fields.ApplyTo(record);
  FUZZ_CHECK(record.Overview == fields.Overview);
  return 0;
}
