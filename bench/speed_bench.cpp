// The speed table in one run: each case for Tavrin (on the headless host), for Qt's QSlider
// (Fusion style, the same size, ticks below, one for every value) and, for the repaint, for a
// plain floor written without the library's surface (fill the pixels, copy the tick box). At
// the end the table of medians (or of the single run) with the ratios and their targets.
//
//   QT_QPA_PLATFORM=offscreen taskset -c 3 build/default/bench/movarix_speed_bench
//     --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QImage>
#include <QSlider>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "median_reporter.h"
#include "movarix/headless/slider_form.h"
#include "movarix/render/draw_slider.h"
#include "movarix/tooltip/tooltip.h"
#include "qslider_peer.h"

#ifndef MOVARIX_BENCH_FLAGS
#define MOVARIX_BENCH_FLAGS "unknown"
#endif

namespace {

using movarix::Long;

constexpr int kWidth = 300, kHeight = 41;

// A slider of kWidth x kHeight from 0 to `max` on a headless host of its own, which passes the
// library's notices and events on and keeps none of them, as an application's host does.
struct HeadlessSlider {
  movarix::headless::HeadlessHost host{
      {.userSettingsFile = false, .userComponents = false, .keepRecords = false}};
  movarix::headless::SliderForm form{host};
  explicit HeadlessSlider(Long max) {
    form.Site().ResizePixels(kWidth, kHeight);
    form.Slider().SetMax(max);
  }
  ~HeadlessSlider() { movarix::tooltip::Close(); }
  movarix::render::PassTargets Targets() {
    auto& s = form.Slider();
    return {form.Site().UserSurface(), s.picTicks1(), s.picTicks2(), s.ThumbSite(), form.Site()};
  }
};

// One complete drawing pass, every time (no reuse of an earlier pass).
void BM_Repaint_Tavrin(benchmark::State& bm) {
  HeadlessSlider s(static_cast<Long>(bm.range(0)));
  movarix::model::SliderState state = s.form.Slider().State();
  if (bm.range(1) != 1) state.TickFrequency = static_cast<Long>(bm.range(1));
  auto targets = s.Targets();
  for (auto _ : bm) {
    movarix::render::DrawSlider(state, targets);
    benchmark::DoNotOptimize(targets.surface.Pixels().pixels.data());
  }
}

QSlider* MakeQSlider(int max, QWidget* parent = nullptr) {
  return movarix::bench::MakeQSlider(max, kWidth, kHeight, parent);
}

void BM_Repaint_QSlider(benchmark::State& bm) {
  std::unique_ptr<QSlider> s(MakeQSlider(static_cast<int>(bm.range(0))));
  s->move(100, 200);
  s->show();
  QImage target(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : bm) s->render(&target);
}

// The floor: fill the surface's pixels with one colour, then copy the tick box (the track's
// length less 21, 4 rows) onto it.
void BM_Repaint_Floor(benchmark::State& bm) {
  std::vector<std::uint32_t> surface(static_cast<std::size_t>(kWidth) * kHeight);
  const int boxWidth = kWidth - 21;
  std::vector<std::uint32_t> box(static_cast<std::size_t>(boxWidth) * 4, 0x929292a1u);
  std::uint32_t colour = 0x00ece9d8u;
  for (auto _ : bm) {
    colour ^= 1;
    std::fill(surface.begin(), surface.end(), colour);
    for (int y = 0; y < 4; ++y) {
      std::memcpy(&surface[static_cast<std::size_t>(25 + y) * kWidth + 11],
                  &box[static_cast<std::size_t>(y) * boxWidth], sizeof(std::uint32_t) * boxWidth);
    }
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
}

// Value from code, moving the thumb between two values (every assignment changes it).
void BM_Value_Tavrin(benchmark::State& bm) {
  HeadlessSlider s(100);
  auto& slider = s.form.Slider();
  Long value = 30;
  for (auto _ : bm) {
    value = value == 30 ? 70 : 30;
    slider.SetValue(value);
  }
}

void BM_Value_QSlider(benchmark::State& bm) {
  std::unique_ptr<QSlider> s(MakeQSlider(100));
  s->move(100, 200);
  s->show();
  int value = 30;
  for (auto _ : bm) {
    value = value == 30 ? 70 : 30;
    s->setValue(value);
  }
}

// A drag step with the tooltip: the pointer moves between the two ends of the track, so every
// step changes the value and the tooltip's text; the slider's and the tooltip's pixels are
// final when the step returns.
void BM_DragStep_Tavrin(benchmark::State& bm) {
  HeadlessSlider s(100);
  auto& thumb = s.form.Slider().S();
  thumb.UserControl_MouseDown(1, 0, 5, 10);
  Long x = 20;
  for (auto _ : bm) {
    x = x == 20 ? 280 : 20;
    s.host.GetScreen().cursor = {x, 20};
    thumb.UserControl_MouseMove(1, 0, 5, 10);
  }
  thumb.UserControl_MouseUp(1, 0, 5, 10);
}

// The same step for QSlider, with the repaint that follows it.
void BM_DragStep_QSlider(benchmark::State& bm) {
  std::unique_ptr<QSlider> s(MakeQSlider(100));
  s->move(100, 200);
  s->show();
  const QPointF handle = movarix::bench::HandleCentre(*s);
  movarix::bench::Send(s.get(), QEvent::MouseButtonPress, handle, Qt::LeftButton);
  int x = 20;
  for (auto _ : bm) {
    x = x == 20 ? 280 : 20;
    movarix::bench::Send(s.get(), QEvent::MouseMove, QPointF(x, handle.y()), Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  movarix::bench::Send(s.get(), QEvent::MouseButtonRelease, QPointF(x, handle.y()), Qt::NoButton);
}

// Heap bytes in use (malloc and operator new alike).
double HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks) + static_cast<double>(m.hblkhd);
}

constexpr int kSliders = 64;

// The bytes a new 119 x 41 slider keeps, averaged over kSliders of them.
void BM_Bytes_Tavrin(benchmark::State& bm) {
  for (auto _ : bm) {
    movarix::headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
    auto first = std::make_unique<movarix::headless::SliderForm>(host);  // what is made once
    std::vector<std::unique_ptr<movarix::headless::SliderForm>> forms;
    forms.reserve(kSliders);
    const double before = HeapBytes();
    for (int i = 0; i < kSliders; ++i) {
      forms.push_back(std::make_unique<movarix::headless::SliderForm>(host));
    }
    bm.counters["bytes"] = (HeapBytes() - before) / kSliders;
    const auto& s = forms.front()->Site().UserSurface();
    bm.counters["pixel_bytes"] = static_cast<double>(s.ScaleWidth()) * s.ScaleHeight() * 4;
  }
}

void BM_Bytes_QSlider(benchmark::State& bm) {
  for (auto _ : bm) {
    QWidget parent;
    std::unique_ptr<QSlider> first(MakeQSlider(10, &parent));
    std::vector<std::unique_ptr<QSlider>> sliders;
    sliders.reserve(kSliders);
    const double before = HeapBytes();
    for (int i = 0; i < kSliders; ++i) {
      sliders.emplace_back(MakeQSlider(10, &parent));
      sliders.back()->resize(119, 41);
    }
    bm.counters["bytes"] = (HeapBytes() - before) / kSliders;
  }
}

// The ranges 0..10^k for k = 1 to 9 with one tick per value, and a few tick frequencies on
// 0..1,000,000.
constexpr std::int64_t kTens[] = {10,      100,      1000,      10000,     100000,
                                  1000000, 10000000, 100000000, 1000000000};
constexpr std::int64_t kFrequencies[] = {0, 2, 10, 1000, 100000};
void RepaintArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"max", "freq"});
  for (std::int64_t max : kTens) b->Args({max, 1});
  for (std::int64_t f : kFrequencies) b->Args({1000000, f});
}
BENCHMARK(BM_Repaint_Tavrin)->Apply(RepaintArgs);
BENCHMARK(BM_Repaint_QSlider)->ArgName("max")->Arg(10)->Arg(100)->Arg(1000000);
BENCHMARK(BM_Repaint_Floor);
BENCHMARK(BM_Value_Tavrin);
BENCHMARK(BM_Value_QSlider);
BENCHMARK(BM_DragStep_Tavrin);
BENCHMARK(BM_DragStep_QSlider);
BENCHMARK(BM_Bytes_Tavrin)->Iterations(1);
BENCHMARK(BM_Bytes_QSlider)->Iterations(1);

// 1000000 as "1,000,000".
std::string Grouped(std::int64_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Prints the runs as usual and, at the end, the table.
class TableReporter : public movarix::bench::MedianReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nSpeed table (build flags: %s)\n", MOVARIX_BENCH_FLAGS);
    std::printf("%-50s %12s %12s %10s  %s\n", "case", "Tavrin", "QSlider", "ratio", "target");
    const auto ns = [&](const char* name) { return Ns(name); };
    const auto row = [](const char* c, double t, double q, double ratio, const char* target) {
      if (q == 0) {  // no QSlider figure for this case
        std::printf("%-50s %9.3f us %12s %9.2fx  %s\n", c, t / 1e3, "", ratio, target);
        return;
      }
      std::printf("%-50s %9.3f us %9.3f us %9.2fx  %s\n", c, t / 1e3, q / 1e3, ratio, target);
    };
    const double t100 = ns("BM_Repaint_Tavrin/max:100/freq:1");
    const double q100 = ns("BM_Repaint_QSlider/max:100");
    const double t10 = ns("BM_Repaint_Tavrin/max:10/freq:1"), q10 = ns("BM_Repaint_QSlider/max:10");
    const double qM = ns("BM_Repaint_QSlider/max:1000000");
    const double floor = ns("BM_Repaint_Floor");
    row("repaint 300 x 41, 0..100 (QSlider / Tavrin)", t100, q100, q100 / t100, ">= 10x faster");
    std::printf("%-50s %9.3f us %12s %9.2fx  %s\n", "  the same against the floor (Tavrin / floor)",
                t100 / 1e3, "", t100 / floor, "<= 4x a plain fill + tick box copy");
    std::printf("%-50s %9.3f us\n", "  the floor: fill 300 x 41, copy 279 x 4", floor / 1e3);
    row("repaint 300 x 41, 0..10 (QSlider / Tavrin)", t10, q10, q10 / t10, ">= 10x faster");
    for (std::int64_t max : kTens) {
      if (max < 1000) continue;
      const std::string name = "BM_Repaint_Tavrin/max:" + std::to_string(max) + "/freq:1";
      const std::string what = "repaint 0.." + Grouped(max) + " (Tavrin / its 0..100)";
      const double t = ns(name.c_str());
      row(what.c_str(), t, max == 1000000 ? qM : 0, t / t100, "<= 2x the 0..100 pass");
    }
    for (std::int64_t f : kFrequencies) {
      const std::string name = "BM_Repaint_Tavrin/max:1000000/freq:" + std::to_string(f);
      const std::string what = "  0..1,000,000, TickFrequency " + Grouped(f);
      const double t = ns(name.c_str());
      row(what.c_str(), t, 0, t / t100, "<= 2x the 0..100 pass");
    }
    const double tv = ns("BM_Value_Tavrin"), qv = ns("BM_Value_QSlider");
    row("Value changed (Tavrin / QSlider)", tv, qv, tv / qv, "<= 10x QSlider's setValue");
    const double td = ns("BM_DragStep_Tavrin"), qd = ns("BM_DragStep_QSlider");
    row("drag step with tooltip (QSlider / Tavrin)", td, qd, qd / td, ">= 20x faster");
    Entry& bt = At("BM_Bytes_Tavrin");
    Entry& bq = At("BM_Bytes_QSlider");
    const double tb = bt.counters["bytes"], pixels = bt.counters["pixel_bytes"];
    const double qb = bq.counters["bytes"];
    std::printf("%-50s %9.0f B  %9.0f B  %9.2fx  %s\n",
                "bytes per slider, 119 x 41 (Tavrin / QSlider)", tb, qb, tb / qb, "");
    std::printf("%-50s %9.0f B  %12s %9.2fx  %s\n", "  against the pixels it shows", tb, "",
                tb / pixels, "<= 1.5x the pixels' bytes");
  }
};

}  // namespace

// Qt needs its application object for the whole run, and gone before the program's exit.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
