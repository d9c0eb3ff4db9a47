// Reading a downloaded information page, step by step, at three sizes,
// against iconv converting the same bytes from GBK to UTF-16LE.
//
// usage: page_analysis_bench --working-folder=DIR [flags]
//
// The pages are made up (see information_page.h) and written to the working
// folder for the iconv program. page/STEP/SIZE gives each step's throughput,
// counting the page's bytes whatever the step reads, so that the steps'
// figures add up like their times; the region steps read the block
// FindContentRegion picked, which holds nearly all of the page. The goals'
// ratios come from pair/..., which time a step and its reference back to
// back (see paired_timing.h): each step on the 10 MB page against ten times
// the 1 MB page, and the whole analysis against iconv(3). "faults" counts
// the minor page faults of an iteration: fresh memory the kernel hands out.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_options.h"
#include "bench/cpu_meter.h"
#include "bench/iconv_conversion.h"
#include "bench/information_page.h"
#include "bench/paired_timing.h"
#include "bench/process_usage.h"
#include "bench/reference_program.h"
#include "platform/process.h"
#include "web/info_fetch.h"
#include "web/info_fields.h"
#include "web/page_decoding.h"
#include "web/web_search.h"

namespace {

struct PageSize {
  const char* label;
  size_t bytes;
};
constexpr std::array<PageSize, 3> kPageSizes = {{
    {"100KB", 100 * 1024},
    {"1MB", 1024 * 1024},
    {"10MB", 10 * 1024 * 1024},
}};

// One page and what each step needs as its input.
struct SampledPage {
  std::string label;
  std::string bytes;
  std::string path;
  std::u16string page;
  ContentRegion region;
  std::u16string markup;
};

// The region as FetchInfoPage hands it on: cut from the page, its first
// character made a '<' so the partial text it starts in reads as a tag.
std::u16string RegionMarkup(const std::u16string& page, ContentRegion region) {
  std::u16string markup = page.substr(region.start, region.length);
  if (!markup.empty()) markup[0] = u'<';
  return markup;
}

// What FetchInfoPage does with the bytes it downloaded, files aside.
size_t AnalysePage(std::string_view bytes) {
  const std::optional<PageInformation> information = AnalyseInfoPage(bytes);
  if (!information) return 0;
  return information->fields.labelled.size() + information->fields.Overview.size() +
         information->movieLinks.size() + information->pictureLinks.size();
}

std::unique_ptr<SampledPage> SamplePage(const PageSize& size,
                                        const std::string& folder) {
  std::optional<std::string> bytes = synthetic::InformationPage(size.bytes);
  if (!bytes) return nullptr;
  auto sample = std::make_unique<SampledPage>();
  sample->label = size.label;
  sample->bytes = std::move(*bytes);
  sample->path = folder + "/page-" + size.label + ".html";
  std::ofstream(sample->path, std::ios::binary) << sample->bytes;
  sample->page = DecodePage(sample->bytes);
  sample->region = FindContentRegion(sample->page);
  if (!sample->region.found) return nullptr;
  sample->markup = RegionMarkup(sample->page, sample->region);
  return sample;
}

// A step on a page; 0 when it failed (every step gives something).
using Step = size_t (*)(const SampledPage&);

size_t Decode(const SampledPage& p) { return DecodePage(p.bytes).size(); }

size_t FindRegion(const SampledPage& p) {
  return static_cast<size_t>(FindContentRegion(p.page).length);
}

size_t TextOfRegion(const SampledPage& p) { return HtmlToText(p.markup).size(); }

size_t FieldsOfRegion(const SampledPage& p) {
  return ExtractFields(p.markup).Overview.size();
}

size_t Links(const SampledPage& p) {
  return ExtractFtpLinks(p.page).size() + ExtractImageLinks(p.page).size();
}

size_t Analysis(const SampledPage& p) { return AnalysePage(p.bytes); }

size_t ConvertWithIconv(const SampledPage& p) {
  static Utf16Converter converter("GBK");
  return converter.Convert(p.bytes).value_or(0);
}

size_t RunIconvProgram(const SampledPage& p) {
  return RunReferenceProgram({"iconv", "-f", "GBK", "-t", "UTF-16LE", p.path});
}

struct NamedStep {
  const char* name;
  Step step;
};

// The program's steps, then the references.
constexpr std::array<NamedStep, 8> kSteps = {{
    {"decode", Decode},
    {"find_region", FindRegion},
    {"html_to_text", TextOfRegion},
    {"extract_fields", FieldsOfRegion},
    {"links", Links},
    {"analysis", Analysis},
    {"iconv", ConvertWithIconv},
    {"iconv_program", RunIconvProgram},
}};
constexpr size_t kProgramSteps = 6;

void MeasureStep(benchmark::State& state, const SampledPage* page, Step step) {
  CpuMeter cpu;
  ProcessUsage spent;
  for (auto _ : state) {
    cpu.Start();
    const ProcessUsage before = CurrentUsage();
    const size_t result = step(*page);
    spent += CurrentUsage() - before;
    cpu.Stop();
    benchmark::DoNotOptimize(result);
    if (result == 0) state.SkipWithError("the step gave nothing");
  }
  cpu.Report(state);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(page->bytes.size()));
  state.counters["page_bytes"] = static_cast<double>(page->bytes.size());
  state.counters["region_share"] =
      static_cast<double>(page->region.length) / page->page.size();
  state.counters["faults"] = benchmark::Counter(
      static_cast<double>(spent.minorFaults), benchmark::Counter::kAvgIterations);
}

Work Once(Step step, const SampledPage* page) {
  return [step, page] { return step(*page) != 0; };
}

Work Times(int count, Step step, const SampledPage* page) {
  return [count, step, page] {
    for (int i = 0; i < count; ++i)
      if (step(*page) == 0) return false;
    return true;
  };
}

void RegisterPair(const std::string& name, Work measured, Work reference) {
  benchmark::RegisterBenchmark(name.c_str(), MeasurePair, std::move(measured),
                               std::move(reference))
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
}

// Each program step at every size, for its throughput.
void RegisterSteps(const std::vector<std::unique_ptr<SampledPage>>& pages) {
  for (const NamedStep& step : kSteps)
    for (const std::unique_ptr<SampledPage>& page : pages)
      benchmark::RegisterBenchmark(
          ("page/" + std::string(step.name) + "/" + page->label).c_str(),
          MeasureStep, page.get(), step.step)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
}

// The ratios the goals are about: each program step on the 10 MB page
// against ten times the 1 MB page, and the whole analysis against iconv.
void RegisterPairs(const std::vector<std::unique_ptr<SampledPage>>& pages) {
  const SampledPage* oneMegabyte = pages[1].get();
  const SampledPage* tenMegabytes = pages[2].get();
  for (size_t i = 0; i < kProgramSteps; ++i)
    RegisterPair("pair/" + std::string(kSteps[i].name) + "/10MB_vs_10x1MB",
                 Once(kSteps[i].step, tenMegabytes),
                 Times(10, kSteps[i].step, oneMegabyte));
  for (const std::unique_ptr<SampledPage>& page : pages)
    RegisterPair("pair/analysis_vs_iconv/" + page->label,
                 Once(Analysis, page.get()), Once(ConvertWithIconv, page.get()));
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitializeProcess();
  benchmark::Initialize(&argc, argv);
  const std::string workingFolder = OptionValue(argc, argv, "working-folder");
  if (!RequireOption("working-folder", workingFolder)) return 2;

  std::vector<std::unique_ptr<SampledPage>> pages;
  for (const PageSize& size : kPageSizes) {
    pages.push_back(SamplePage(size, workingFolder));
    if (!pages.back()) {
      std::fprintf(stderr, "cannot make the %s page\n", size.label);
      return 1;
    }
  }
  RegisterSteps(pages);
  RegisterPairs(pages);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
