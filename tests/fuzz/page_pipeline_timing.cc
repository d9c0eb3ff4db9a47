// Times the information page pipeline on whole files, one stage at a time:
// DecodePage, FindContentRegion, HtmlToText, ExtractFields and the two link
// scans. HtmlToText and ExtractFields run on the region when one is found
// and on the whole page otherwise, the harder case.
//
//   page_pipeline_timing PAGE_FILE...
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "web/info_fields.h"
#include "web/page_decoding.h"
#include "web/web_search.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Stage>
auto Timed(const char* name, Stage stage) {
  const Clock::time_point start = Clock::now();
  auto result = stage();
  const std::chrono::duration<double> took = Clock::now() - start;
  std::printf("  %-18s %8.3f s\n", name, took.count());
  return result;
}

bool TimeFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return false;
  }
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  std::printf("%s: %zu bytes\n", path, bytes.size());
  const Clock::time_point start = Clock::now();

  const std::u16string page = Timed("DecodePage", [&] { return DecodePage(bytes); });
  const ContentRegion region =
      Timed("FindContentRegion", [&] { return FindContentRegion(page); });
  const std::u16string markup =
      region.found ? page.substr(region.start, region.length) : page;
  std::printf("  region: %s, %zu of %zu units\n", region.found ? "found" : "none",
              markup.size(), page.size());
  const std::u16string text = Timed("HtmlToText", [&] { return HtmlToText(markup); });
  const ExtractedFields fields =
      Timed("ExtractFields", [&] { return ExtractFields(markup); });
  const std::u16string ftp = Timed("ExtractFtpLinks", [&] { return ExtractFtpLinks(page); });
  const std::u16string images =
      Timed("ExtractImageLinks", [&] { return ExtractImageLinks(page); });

  const std::chrono::duration<double> total = Clock::now() - start;
  std::printf("  %-18s %8.3f s  (text %zu, synopsis %zu, links %zu + %zu units)\n",
              "total", total.count(), text.size(), fields.Overview.size(),
              ftp.size(), images.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool allRead = true;
  for (int i = 1; i < argc; ++i) allRead = TimeFile(argv[i]) && allRead;
  return allRead ? 0 : 1;
}
