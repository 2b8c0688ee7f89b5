// The drawing pass for a few sizes and ranges, with and without a selection, each reported as
// a ratio to its floor: filling the surface with its colour, filling and copying the tick box.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "alloc_counter.h"
#include "movarix/headless/slider_form.h"
#include "movarix/render/draw_slider.h"

namespace {

using movarix::Long;
using Clock = std::chrono::steady_clock;

struct Setup {
  movarix::headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  movarix::headless::SliderForm form{host};
  movarix::model::SliderState state;

  Setup(Long width, Long height, Long max, bool selection) {
    auto& s = form.Slider();
    if (height > width) s.SetOrientation(movarix::cVertical);
    form.Site().ResizePixels(width, height);
    s.SetMax(max);
    if (selection) {
      s.SetSelectRange(movarix::kTrue);
      s.SetSelStart(max / 4);
      s.SetSelLength(max / 2);
    }
    state = s.State();
  }
  movarix::render::PassTargets Targets() {
    auto& s = form.Slider();
    return {form.Site().UserSurface(), s.picTicks1(), s.picTicks2(), s.ThumbSite(), form.Site()};
  }
};

// Nanoseconds per repetition of the floor for the same pixels, written without the library's
// surface (whose clearing only notes its fill): fill the pixels, copy the tick box onto them.
double FloorNs(Setup& setup) {
  const movarix::host::Surface& surface = setup.form.Site().UserSurface();
  const movarix::host::Surface& box = setup.form.Slider().picTicks1();
  const auto w = static_cast<std::size_t>(surface.ScaleWidth());
  const auto h = static_cast<std::size_t>(surface.ScaleHeight());
  const auto bw = static_cast<std::size_t>(std::max(0, box.ScaleWidth()));
  const auto bh = static_cast<std::size_t>(std::max(0, box.ScaleHeight()));
  std::vector<std::uint32_t> pixels(w * h), tickBox(bw * bh, 0x929292a1u);
  constexpr int kReps = 4000;
  std::uint32_t colour = 0x00ece9d8u;
  const auto start = Clock::now();
  for (int i = 0; i < kReps; ++i) {
    std::fill(pixels.begin(), pixels.end(), colour ^= 1);
    for (std::size_t y = 0; y < bh && 25 + y < h && bw + 11 <= w; ++y) {
      std::copy_n(tickBox.data() + y * bw, bw, pixels.data() + (25 + y) * w + 11);
    }
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kReps;
}

void BM_Pass(benchmark::State& bm) {
  const Long width = bm.range(0), height = bm.range(1), max = bm.range(2);
  Setup setup(width, height, max, bm.range(3) != 0);
  auto targets = setup.Targets();
  movarix::render::DrawSlider(setup.state, targets);  // the surfaces take their sizes
  const double floor = FloorNs(setup);
  constexpr int kCounted = 20;
  const std::size_t allocationsBefore = movarix::bench::Allocations();
  for (int i = 0; i < kCounted; ++i) movarix::render::DrawSlider(setup.state, targets);
  const std::size_t allocations = movarix::bench::Allocations() - allocationsBefore;
  const auto start = Clock::now();
  for (auto _ : bm) {
    movarix::render::DrawSlider(setup.state, targets);
    benchmark::DoNotOptimize(targets.surface.Pixels().pixels.data());
  }
  const double passNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                        static_cast<double>(bm.iterations());
  bm.counters["floor_ns"] = floor;
  bm.counters["ratio"] = passNs / floor;
  bm.counters["allocs_per_pass"] = static_cast<double>(allocations) / kCounted;
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (auto [w, h] : {std::pair<Long, Long>{119, 41}, {300, 41}, {41, 300}}) {
    for (Long max : {10, 100, 1000, 100000, 1000000, 2000000000}) {
      for (Long selection : {0, 1}) b->Args({w, h, max, selection});
    }
  }
  b->ArgNames({"w", "h", "max", "sel"});
}

BENCHMARK(BM_Pass)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
