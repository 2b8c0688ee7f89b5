// The headless screen with many windows: destroying 8,000 forms, each with a control and the
// control's child, one after another (each destruction finds the window and its children).
#include <benchmark/benchmark.h>

#include <vector>

#include "movarix/headless/screen.h"

namespace {

using movarix::headless::Screen;
using movarix::headless::WindowHandle;

void BM_DestroyForms(benchmark::State& bm) {
  const int forms = static_cast<int>(bm.range(0));
  for (auto _ : bm) {
    bm.PauseTiming();
    Screen screen;
    std::vector<WindowHandle> handles;
    handles.reserve(static_cast<std::size_t>(forms));
    for (int i = 0; i < forms; ++i) {
      const WindowHandle form = screen.Create(0, "form", i, 0, 800, 600);
      const WindowHandle control = screen.Create(form, "control", 0, 0, 119, 41);
      screen.Create(control, "child", 0, 0, 11, 21);
      handles.push_back(form);
    }
    bm.ResumeTiming();
    for (WindowHandle form : handles) screen.Destroy(form);
    benchmark::DoNotOptimize(screen.Windows().size());
  }
}

BENCHMARK(BM_DestroyForms)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
