// The tick loop that leaves out covered ticks must give exactly the pixels of the plain loop
// that draws every tick, whatever the size, range, frequency, selection and style.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "movarix/headless/slider_form.h"
#include "movarix/render/draw_slider.h"

namespace movarix::render {
namespace {

using model::SliderState;

struct Pass {
  host::Picture surface, box1, box2;
  SliderState state;
};

// `drawn` runs once the pass has ended, before its pictures are taken.
Pass Draw(
    headless::SliderForm& form, const SliderState& start, TickLoop loop,
    const std::function<void()>& drawn = [] {}) {
  Pass out;
  out.state = start;
  Tavrin& t = form.Slider();
  DrawSlider(out.state,
             {form.Site().UserSurface(), t.picTicks1(), t.picTicks2(), t.ThumbSite(), form.Site()},
             loop);
  drawn();
  out.surface = form.Site().UserSurface().Image();
  out.box1 = t.picTicks1().Image();
  out.box2 = t.picTicks2().Image();
  return out;
}

TEST(TickLoop, SkippingCoveredTicksGivesThePlainLoopsPixels) {
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  headless::SliderForm form(host);
  std::mt19937 random(20261222);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  int checked = 0;
  for (int n = 0; n < 400; ++n) {
    SliderState s = form.Slider().State();
    s.Orientation = pick(0, 1);
    s.TickStyle = pick(0, 3);
    s.BackStyle = pick(0, 2);
    const Long length = pick(21, 420);
    const Long range = n % 40 == 0       ? pick(50000, 300000)
                       : pick(0, 6) == 0 ? pick(-5, 5)
                                         : pick(0, 12000);
    s.Min = pick(-1000, 1000);
    s.Max = s.Min + range;
    const int frequencies[] = {1, 1, 0, -2, 2, 3, 7, 10, 100, 1000};
    s.TickFrequency = frequencies[pick(0, 9)];
    s.SelectRange = pick(0, 1) == 0 ? kFalse : kTrue;
    s.SelStart = s.Min + pick(-3, std::max(static_cast<int>(range), 0) + 3);
    const int half = std::abs(static_cast<int>(range)) / 2 + 1;
    s.SelLength = pick(0, 3) == 0 ? 0 : pick(-half, half);
    form.Site().ResizePixels(s.Orientation == 0 ? length : 41, s.Orientation == 0 ? 41 : length);
    s.SuppressDraw = kFalse;
    const Pass plain = Draw(form, s, TickLoop::kEveryTick);
    const Pass fast = Draw(form, s, TickLoop::kSkipCovered);
    ASSERT_TRUE(fast.surface.SamePixels(plain.surface))
        << "case " << n << ": length " << length << " range " << s.Min << ".." << s.Max
        << " frequency " << s.TickFrequency << " style " << s.TickStyle << " orientation "
        << s.Orientation << " selection " << s.SelectRange << " " << s.SelStart << "+"
        << s.SelLength;
    ASSERT_TRUE(fast.box1.SamePixels(plain.box1)) << "case " << n;
    ASSERT_TRUE(fast.box2.SamePixels(plain.box2)) << "case " << n;
    ASSERT_EQ(fast.state.TickCount, plain.state.TickCount);
    ASSERT_EQ(fast.state.PixelsPerUnitX, plain.state.PixelsPerUnitX);
    ASSERT_EQ(fast.state.PixelsPerUnitY, plain.state.PixelsPerUnitY);
    ++checked;
  }
  EXPECT_TRUE(host.MessageBoxes().empty());
  EXPECT_EQ(checked, 400);
}

// With tens of millions of positions the step falls below half a unit of the position's last
// place somewhere along the row, the accumulated position stops moving and the fast loop jumps
// to the next mark or the last tick; the pixels and the reports stay the plain loop's.
TEST(TickLoop, APositionThatStopsMovingGivesThePlainLoopsPixels) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the plain loop's 120 million positions take a minute under the sanitizers";
#endif
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  headless::SliderForm form(host);
  struct Case {
    Long orientation, tickStyle, length, max, frequency;
    Boolean selectRange;
    Long selStart, selLength;
  };
  // 0..30,000,000 on 14 inner pixels: the position stops at 8, some 12.6 million positions in.
  for (const Case& c : {Case{0, 0, 40, 30'000'000, 1, kFalse, 0, 0},
                        Case{0, 2, 40, 30'000'000, 7, kTrue, 20'000'000, 5'000'000},
                        Case{1, 0, 40, 30'000'000, -2, kTrue, 25'000'000, 0},
                        Case{0, 1, 40, 30'000'000, 3, kTrue, 29'999'990, -5}}) {
    SliderState s = form.Slider().State();
    s.Orientation = c.orientation;
    s.TickStyle = c.tickStyle;
    s.Min = 0;
    s.Max = c.max;
    s.TickFrequency = c.frequency;
    s.SelectRange = c.selectRange;
    s.SelStart = c.selStart;
    s.SelLength = c.selLength;
    s.SuppressDraw = kFalse;
    form.Site().ResizePixels(c.orientation == 0 ? c.length : 41,
                             c.orientation == 0 ? 41 : c.length);
    const Pass plain = Draw(form, s, TickLoop::kEveryTick);
    const Pass fast = Draw(form, s, TickLoop::kSkipCovered);
    EXPECT_TRUE(fast.surface.SamePixels(plain.surface)) << "frequency " << c.frequency;
    EXPECT_TRUE(fast.box1.SamePixels(plain.box1)) << "frequency " << c.frequency;
    EXPECT_TRUE(fast.box2.SamePixels(plain.box2)) << "frequency " << c.frequency;
  }
  EXPECT_TRUE(host.MessageBoxes().empty());
}

// Runs of quiet positions counted in closed form, and runs of ticks drawn at once, give exactly
// what stepping through every position gives: the pixels, the measures, the operations through
// the gate and the reports (an operation made to fail among them), for ranges anywhere in the Long
// range (those of more than 2^31 - 1 positions fail in GetITicks, in both loops alike), with
// selection marks, every frequency kind and sizes from tiny to wide.
TEST(TickLoop, CountedRunsGiveTheSteppedLoopsPixels) {
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  headless::SliderForm form(host);
  std::mt19937 random(20261224);
  auto pick = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
  };
  constexpr std::int64_t kLongMin = std::numeric_limits<Long>::min();
  constexpr std::int64_t kLongMax = std::numeric_limits<Long>::max();
#if defined(__SANITIZE_ADDRESS__)
  const int kCases = 25;  // stepping through a billion positions is slow under the sanitizers
#else
  const int kCases = 300;
#endif
  for (int n = 0; n < kCases; ++n) {
    SliderState s = form.Slider().State();
    s.Orientation = static_cast<Long>(pick(0, 1));
    s.TickStyle = static_cast<Long>(pick(0, 2));
    s.BackStyle = cUndurchsichtig;
    const Long length = static_cast<Long>(pick(0, 3) == 0 ? pick(21, 60) : pick(60, 1200));
    // Ranges of every magnitude up to the whole Long range, placed anywhere in it.
    const std::int64_t range = pick(0, 4) == 0 ? pick(0, 1000) : std::int64_t{1} << pick(10, 32);
    const std::int64_t span = std::min<std::int64_t>(range, kLongMax - kLongMin);
    const std::int64_t min = pick(kLongMin, kLongMax - span);
    s.Min = static_cast<Long>(min);
    s.Max = static_cast<Long>(min + span);
    const Long frequencies[] = {1, 1, 1, 0, -2, 2, 3, 7, 1000, 1 << 20, kLongMax};
    s.TickFrequency = frequencies[pick(0, 10)];
    s.SelectRange = pick(0, 1) == 0 ? kFalse : kTrue;
    s.SelStart = static_cast<Long>(min + pick(0, span));
    s.SelLength = static_cast<Long>(pick(0, 3) == 0 ? 0 : pick(0, kLongMax - s.SelStart));
    if (pick(0, 3) == 0) s.SelLength = -static_cast<Long>(pick(0, s.SelStart - min));
    form.Site().ResizePixels(s.Orientation == 0 ? length : 41, s.Orientation == 0 ? 41 : length);
    s.SuppressDraw = kFalse;
    // Now and then an operation fails, the same one in both passes.
    const auto failAt = static_cast<std::size_t>(pick(0, 2) == 0 ? pick(1, 400) : 0);
    host.ClearMessageBoxes();
    host.Faults().Record(true);
    const std::size_t before = host.Faults().Seen().size();
    host.Faults().FailNth(failAt);
    const Pass stepped = Draw(form, s, TickLoop::kStepCovered);
    const auto steppedReports = host.MessageBoxes();
    const std::vector<std::string> steppedOps(
        host.Faults().Seen().begin() + static_cast<std::ptrdiff_t>(before),
        host.Faults().Seen().end());
    host.ClearMessageBoxes();
    const std::size_t middle = host.Faults().Seen().size();
    host.Faults().FailNth(failAt);
    const Pass counted = Draw(form, s, TickLoop::kSkipCovered);
    host.Faults().Clear();
    const std::vector<std::string> countedOps(
        host.Faults().Seen().begin() + static_cast<std::ptrdiff_t>(middle),
        host.Faults().Seen().end());
    host.Faults().Record(false);
    const std::string what = "case " + std::to_string(n) + ": length " + std::to_string(length) +
                             " range " + std::to_string(s.Min) + ".." + std::to_string(s.Max) +
                             " frequency " + std::to_string(s.TickFrequency) + " style " +
                             std::to_string(s.TickStyle) + " selection " +
                             std::to_string(s.SelectRange) + " " + std::to_string(s.SelStart) +
                             "+" + std::to_string(s.SelLength);
    ASSERT_TRUE(counted.surface.SamePixels(stepped.surface)) << what;
    ASSERT_TRUE(counted.box1.SamePixels(stepped.box1)) << what;
    ASSERT_TRUE(counted.box2.SamePixels(stepped.box2)) << what;
    ASSERT_EQ(counted.state.TickCount, stepped.state.TickCount) << what;
    ASSERT_EQ(counted.state.PixelsPerUnitX, stepped.state.PixelsPerUnitX) << what;
    ASSERT_EQ(counted.state.PixelsPerUnitY, stepped.state.PixelsPerUnitY) << what;
    ASSERT_EQ(countedOps, steppedOps) << what;  // the same operations through the gate
    ASSERT_EQ(host.MessageBoxes().size(), steppedReports.size()) << what;
    for (std::size_t i = 0; i < steppedReports.size(); ++i) {
      ASSERT_EQ(host.MessageBoxes()[i].text, steppedReports[i].text) << what;
    }
  }
}

// Dense rows, whose columns each hold many positions, drawn column by column in closed form:
// for 0..10^k and a range of frequencies, in every style and orientation, with an operation
// made to fail now and then (inside a run of columns among them), the same pixels, measures,
// operations and reports as stepping through every position.
TEST(TickLoop, DenseColumnsGiveTheSteppedLoopsPixels) {
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  headless::SliderForm form(host);
  const Long frequencies[] = {1, 0, -1, 2, 3, 10, 97, 1000, 100000, 1 << 30};
  int n = 0;
  for (Long max = 100; max <= 1'000'000'000; max *= 10) {
#if defined(__SANITIZE_ADDRESS__)
    if (max > 1'000'000) break;  // stepping through 10^7 positions is slow under the sanitizers
#endif
    for (const Long frequency : frequencies) {
      for (const Long length : {300, 37, 1111}) {
        if (max >= 100'000'000 && length != 300) continue;  // stepping them takes long
        ++n;
        SliderState s = form.Slider().State();
        s.Orientation = n % 2;
        s.TickStyle = n % 3;
        s.Min = n % 5 == 0 ? -max / 2 : 0;
        s.Max = s.Min + max;
        s.TickFrequency = frequency;
        s.SelectRange = n % 4 == 0 ? kTrue : kFalse;
        s.SelStart = s.Min + max / 3;
        s.SelLength = n % 8 == 0 ? 0 : max / 4;
        s.SuppressDraw = kFalse;
        form.Site().ResizePixels(s.Orientation == 0 ? length : 41,
                                 s.Orientation == 0 ? 41 : length);
        const std::size_t failAt = n % 3 == 0 ? static_cast<std::size_t>(n * 7 % 300 + 1) : 0;
        const auto run = [&](TickLoop loop, std::vector<std::string>& ops) {
          host.ClearMessageBoxes();
          host.Faults().Record(true);
          const std::size_t before = host.Faults().Seen().size();
          host.Faults().FailNth(failAt);
          Pass pass = Draw(form, s, loop, [&] { host.Faults().Clear(); });
          ops.assign(host.Faults().Seen().begin() + static_cast<std::ptrdiff_t>(before),
                     host.Faults().Seen().end());
          host.Faults().Record(false);
          return pass;
        };
        std::vector<std::string> steppedOps, denseOps;
        const Pass stepped = run(TickLoop::kStepCovered, steppedOps);
        const auto steppedReports = host.MessageBoxes();
        const Pass dense = run(TickLoop::kSkipCovered, denseOps);
        const std::string what = "range " + std::to_string(s.Min) + ".." + std::to_string(s.Max) +
                                 " frequency " + std::to_string(frequency) + " length " +
                                 std::to_string(length) + " style " + std::to_string(s.TickStyle) +
                                 " orientation " + std::to_string(s.Orientation) + " fail at " +
                                 std::to_string(failAt);
        ASSERT_TRUE(dense.surface.SamePixels(stepped.surface)) << what;
        ASSERT_TRUE(dense.box1.SamePixels(stepped.box1)) << what;
        ASSERT_TRUE(dense.box2.SamePixels(stepped.box2)) << what;
        ASSERT_EQ(dense.state.TickCount, stepped.state.TickCount) << what;
        ASSERT_EQ(dense.state.PixelsPerUnitX, stepped.state.PixelsPerUnitX) << what;
        ASSERT_EQ(dense.state.PixelsPerUnitY, stepped.state.PixelsPerUnitY) << what;
        ASSERT_EQ(denseOps, steppedOps) << what;
        ASSERT_EQ(host.MessageBoxes().size(), steppedReports.size()) << what;
        for (std::size_t i = 0; i < steppedReports.size(); ++i) {
          ASSERT_EQ(host.MessageBoxes()[i].text, steppedReports[i].text) << what;
        }
      }
    }
  }
}

}  // namespace
}  // namespace movarix::render
