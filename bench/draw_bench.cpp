// The drawing pass for a few sizes and ranges, with and without a selection, each reported as
// a ratio to its floor: filling the surface with its colour, filling and copying the tick box.
#include <benchmark/benchmark.h>

#include <chrono>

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

// Nanoseconds per repetition of the floor for the same pixels.
double FloorNs(Setup& setup) {
  movarix::host::Surface& surface = setup.form.Site().UserSurface();
  movarix::host::Surface& box = setup.form.Slider().picTicks1();
  constexpr int kReps = 4000;
  const auto start = Clock::now();
  for (int i = 0; i < kReps; ++i) {
    surface.Cls();
    box.Cls();
    surface.PaintPicture(box.Image(), 11, 25);
    benchmark::DoNotOptimize(surface.Pixels().pixels.data());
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
  const double passNs =
      std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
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
