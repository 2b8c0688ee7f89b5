// Input: a drag step (the pointer moves, Value follows, the thumb moves, the tooltip is
// updated), the Value assignment inside it, a track press and a key press with their redraws.
#include <benchmark/benchmark.h>

#include "movarix/headless/slider_form.h"
#include "movarix/tooltip/tooltip.h"

namespace {

using movarix::Integer;
using movarix::Long;

struct Slider {
  movarix::headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  movarix::headless::SliderForm form{host};
  explicit Slider(bool tooltip) {
    form.Site().ResizePixels(300, 41);
    form.Slider().SetMax(100);
    form.Slider().SetShowToolTip(tooltip ? movarix::kTrue : movarix::kFalse);
  }
  ~Slider() { movarix::tooltip::Close(); }
};

void Drag(benchmark::State& bm, bool tooltip) {
  Slider s(tooltip);
  auto& thumb = s.form.Slider().S();
  thumb.UserControl_MouseDown(1, 0, 5, 10);
  Long x = 20;
  for (auto _ : bm) {
    x = x == 20 ? 200 : 20;  // every step changes Value
    s.host.GetScreen().cursor = {x, 20};
    thumb.UserControl_MouseMove(1, 0, 5, 10);
  }
  thumb.UserControl_MouseUp(1, 0, 5, 10);
}

void BM_DragStepWithTooltip(benchmark::State& bm) { Drag(bm, true); }
void BM_ValueAssignmentInADrag(benchmark::State& bm) { Drag(bm, false); }

void BM_TrackPress(benchmark::State& bm) {
  Slider s(false);
  auto& slider = s.form.Slider();
  slider.SetLargeChange(50);
  for (auto _ : bm) {
    const movarix::Single x = slider.Value() == 0 ? 290.0f : 5.0f;
    slider.UserControl_MouseDown(1, 0, x, 20);
    slider.UserControl_MouseUp(1, 0, x, 20);
  }
}

void BM_KeyPress(benchmark::State& bm) {
  Slider s(false);
  auto& slider = s.form.Slider();
  Integer shift = 0;
  for (auto _ : bm) {
    Integer key = slider.Value() == 0 ? 39 : 37, up = key;
    slider.UserControl_KeyDown(key, shift);
    slider.UserControl_KeyUp(up, shift);
  }
}

BENCHMARK(BM_DragStepWithTooltip);
BENCHMARK(BM_ValueAssignmentInADrag);
BENCHMARK(BM_TrackPress);
BENCHMARK(BM_KeyPress);

}  // namespace
