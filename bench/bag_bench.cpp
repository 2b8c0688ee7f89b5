// Loading property bags: a JSON bag of many keys (most of them no property) read and loaded
// into a slider. Loading is linear in the keys: a million keys take well under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "movarix/headless/json_bag.h"
#include "movarix/headless/slider_form.h"
#include "movarix/tooltip/tooltip.h"

namespace {

// A bag of `keys` keys: the slider's own, then k0, k1, ..., every tenth given twice.
std::string ManyKeys(long keys) {
  std::string text = R"({"Max": 100, "Value": 50, "SelStart": 50, "S": {"cc": 1})";
  for (long i = 0; i < keys; ++i) {
    text += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
    if (i % 10 == 0) text += ", \"k" + std::to_string(i / 2) + "\": \"again\"";
  }
  return text + "}";
}

void BM_LoadBagOfManyKeys(benchmark::State& bm) {
  const std::string text = ManyKeys(bm.range(0));
  movarix::headless::HeadlessHost host({.userSettingsFile = false, .userComponents = false});
  for (auto _ : bm) {
    std::string error;
    std::optional<movarix::host::MemoryPropertyBag> bag =
        movarix::headless::ParseJsonBag(text, error);
    if (!bag) bm.SkipWithError(error.c_str());
    movarix::headless::SliderForm form(host, &*bag, 0, 0, nullptr);
    benchmark::DoNotOptimize(form.Slider().Value());
  }
  movarix::tooltip::Close();
  bm.counters["keys"] = static_cast<double>(bm.range(0));
  bm.SetBytesProcessed(bm.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadBagOfManyKeys)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
