// ExtractFields and ExtractInfoFields on any region markup, with the info
// file writer stubbed: the synopsis is never empty, labelled lines are single
// trimmed lines, and the record ends up holding exactly what was extracted.
#include "fuzz_support.h"
#include "web/fetch_context.h"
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

void CheckRecordUpdate(std::u16string_view markup, const ExtractedFields& fields) {
  int writes = 0;
  FetchContext context;
  context.recordLock = nullptr;
  context.writeInfoFile = [&writes](MovieRecord&) {
    ++writes;
    return true;
  };
  MovieRecord record;
  record.Overview = u"stale synopsis";
  FUZZ_CHECK(ExtractInfoFields(record, markup, context));
  FUZZ_CHECK(writes == 1);
  FUZZ_CHECK(!record.Overview.empty());

  MovieRecord expected;
  fields.ApplyTo(expected);
  FUZZ_CHECK(record == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string markup = fuzz::PageFromInput(fuzz::AsBytes(data, size));
  const ExtractedFields fields = ExtractFields(markup);
  CheckFields(fields);
  CheckRecordUpdate(markup, fields);
  return 0;
}
