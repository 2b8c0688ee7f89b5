// A pass that reuses the last pass's result must be indistinguishable from one that draws
// everything again: the same pixels, transparency, measures and thumb, the same operations
// through the gate in the same order, the same failures and reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "movarix/errors/failure.h"
#include "movarix/headless/slider_form.h"
#include "movarix/host/platform.h"
#include "movarix/render/draw_slider.h"
#include "support/slider_fixture.h"

namespace movarix::render {
namespace {

using model::SliderState;

// A slider on a host of its own, drawn straight through DrawSlider, with or without a memo.
struct Side {
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  headless::SliderForm form{host};
  model::Measures measures;
  PassMemo memo;
  bool reusing = false;
  std::size_t seen = 0;  // the gate's operations already described

  host::Platform platform = host::CurrentPlatform();  // this host's, with its reports

  explicit Side(bool reuse) : reusing(reuse) {
    host.Faults().Record(true);
    form.Site().ResizePixels(200, 41);
  }
  PassTargets Targets() {
    Tavrin& t = form.Slider();
    return {form.Site().UserSurface(), t.picTicks1(), t.picTicks2(), t.ThumbSite(), form.Site(),
            reusing ? &memo : nullptr};
  }
  void Draw(const SliderState& s) {
    host::InstallPlatform(platform);
    DrawSlider(s, s, measures, Targets());
  }
};

// What one side shows and what its host saw.
std::string Describe(Side& side) {
  std::string out;
  const host::Surface& surface = side.form.Site().UserSurface();
  const auto pixels = [&out](const host::Surface& s) {
    const host::PixelBuffer& b = s.Pixels();
    out += std::to_string(b.width) + "x" + std::to_string(b.height) + ":";
    std::uint64_t hash = 1469598103934665603ull;
    for (OleColor p : b.pixels) hash = (hash ^ p) * 1099511628211ull;
    out += std::to_string(hash) + " ";
  };
  pixels(surface);
  pixels(side.form.Slider().picTicks1());
  pixels(side.form.Slider().picTicks2());
  out += surface.Transparent() ? "transparent " : "opaque ";
  out += surface.MaskPicture().IsNone() ? "no mask " : "mask ";
  out += std::to_string(side.measures.TickCount) + " " +
         std::to_string(side.measures.PixelsPerUnitX) + " " +
         std::to_string(side.measures.PixelsPerUnitY) + " " +
         std::to_string(side.measures.FocusRect.Right) + " ";
  out += "thumb " + std::to_string(side.form.ThumbSite().Top()) + "," +
         std::to_string(side.form.ThumbSite().Left()) + " ops";
  const auto& seen = side.host.Faults().Seen();
  for (std::size_t i = side.seen; i < seen.size(); ++i) out += " " + seen[i];
  side.seen = seen.size();
  return out;
}

TEST(PassReuse, ReusedPassesLookLikeFullOnes) {
  Side full(false);
  Side reusing(true);
  std::mt19937 random(1818);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  SliderState s = full.form.Slider().State();
  s.Max = 100;
  int reused = 0;
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kSteps = 1000;
#else
  constexpr int kSteps = 3000;
#endif
  for (int step = 0; step < kSteps; ++step) {
    // Mostly what a drag or code does between passes: the value, or nothing at all.
    switch (pick(0, 19)) {
      case 0: s.SelectRange = s.SelectRange == kFalse ? kTrue : kFalse; break;
      case 1: s.SelStart = pick(-5, 110); break;
      case 2: s.SelLength = pick(-20, 20); break;
      case 3: s.BackColor = pick(0, 1) == 0 ? kSysButtonFace : RGB(1, 2, pick(0, 3)); break;
      case 4: s.BackStyle = pick(0, 2); break;
      case 5: s.TickStyle = pick(0, 4) == 4 ? 7 : pick(0, 3); break;
      case 6: s.Orientation = pick(0, 1); break;
      case 7: s.Min = pick(-3, 3); break;
      case 8: s.Max = pick(0, 4) == 0 ? 5'000'000 : pick(0, 100); break;
      case 9: s.TickFrequency = pick(-1, 5); break;
      case 10: s.ShowFocusRect = pick(0, 1) == 0 ? kFalse : kTrue; break;
      case 11: s.HasFocus = pick(0, 1) == 0 ? kFalse : kTrue; break;
      case 12: s.SuppressDraw = pick(0, 3) == 0 ? kTrue : kFalse; break;
      case 13:  // something else draws on a surface, clears it or moves the thumb
        for (Side* side : {&full, &reusing}) {
          host::InstallPlatform(side->platform);  // its reports to its own host
          const int what = step % 3;
          if (what == 0) side->form.Site().UserSurface().Cls();
          if (what == 1) side->form.Slider().picTicks1().PSet(3, 1, RGB(9, 9, 9));
          if (what == 2) side->form.ThumbSite().SetTop(17);
        }
        break;
      case 14: {
        const Long w = pick(0, 3) == 0 ? pick(10, 30) : 200;
        for (Side* side : {&full, &reusing}) {
          host::InstallPlatform(side->platform);
          side->form.Site().ResizePixels(w, 41);  // the slider on it draws in its own pass
        }
        break;
      }
      case 15: {  // an operation fails: counted from here, or by its name
        const int nth = pick(1, 60);
        const char* names[] = {"Surface.Line", "SetTop", "DoEvents", "Surface.PaintPicture"};
        const char* name = names[pick(0, 3)];
        const bool byName = pick(0, 1) == 0;
        for (Side* side : {&full, &reusing}) {
          if (byName) {
            side->host.Faults().FailOperation(name);
          } else {
            side->host.Faults().FailNth(static_cast<std::size_t>(nth));
          }
        }
        break;
      }
      case 16: errors::SetSilentSwitch(pick(0, 1) == 0 ? kFalse : kTrue); break;
      default: s.Value = pick(0, 100); break;  // nothing the pass reads
    }
    const std::uint64_t before = reusing.form.Site().UserSurface().Version();
    full.Draw(s);
    reusing.Draw(s);
    const auto fullReports = full.host.MessageBoxes();
    full.host.ClearMessageBoxes();
    const std::string what = "step " + std::to_string(step);
    const std::string got = Describe(reusing), want = Describe(full);
    ASSERT_EQ(got.substr(0, 400), want.substr(0, 400)) << what;
    ASSERT_TRUE(got == want) << what << ": the operations differ";
    ASSERT_EQ(reusing.host.MessageBoxes().size(), fullReports.size()) << what;
    for (std::size_t i = 0; i < fullReports.size(); ++i) {
      ASSERT_EQ(reusing.host.MessageBoxes()[i].text, fullReports[i].text) << what;
    }
    reusing.host.ClearMessageBoxes();
    if (s.SuppressDraw == kFalse && reusing.form.Site().UserSurface().Version() == before) {
      ++reused;
    }
    for (Side* side : {&full, &reusing}) side->host.Faults().Clear();
  }
  errors::SetSilentSwitch(kFalse);
  // Many passes had nothing new to draw, and took the last pass's pixels.
  EXPECT_GT(reused, kSteps / 10);
}

// On the control: a new Value moves only the thumb; the pixels stay as the last pass left them,
// the notices, events and yields are those of a full pass and the gate sees the same surface
// operations. A new SelStart shown as marks draws again.
class ValueReuse : public testing::SliderTest {};

TEST_F(ValueReuse, OnlyTheThumbMovesUnlessWhatIsDrawnChanged) {
  site().ResizePixels(300, 41);
  slider().SetMax(100);
  struct Case {
    Boolean selectRange;
    bool selStart;  // assign SelStart instead of Value
    bool drawn;
  };
  for (const Case c : {Case{kFalse, false, false}, Case{kTrue, false, false},
                       Case{kTrue, true, true}, Case{kFalse, true, false}}) {
    slider().SetSelectRange(c.selectRange);
    host::Surface& surface = site().UserSurface();
    const host::Picture last = surface.Image();
    const std::uint64_t version = surface.Version();
    std::vector<std::string> seen;  // the pass's hooks and the yields, in order
    site().onPassBegins = [&] { seen.push_back("begins"); };
    site().onPassEnded = [&] { seen.push_back("ended"); };
    host.Post([&] { seen.push_back("yield"); });
    site().ClearRecords();
    host.Faults().Record(true);
    const std::size_t opsBefore = host.Faults().Seen().size();
    const Long next = (c.selStart ? slider().SelStart() : slider().Value()) == 60 ? 20 : 60;
    if (c.selStart) {
      slider().SetSelStart(next);
    } else {
      slider().SetValue(next);
    }
    const std::string what =
        "SelectRange " + std::to_string(c.selectRange) + (c.selStart ? " SelStart" : " Value");
    EXPECT_EQ(surface.Version() != version, c.drawn) << what;
    EXPECT_EQ(!surface.Image().SamePixels(last), c.drawn) << what;
    if (!c.selStart) {
      EXPECT_EQ(seen, (std::vector<std::string>{"yield", "begins", "ended"})) << what;
      EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ValueChanged"}) << what;
    }
    // The gate saw the surface operations of a full pass.
    const std::vector<std::string> ops(
        host.Faults().Seen().begin() + static_cast<std::ptrdiff_t>(opsBefore),
        host.Faults().Seen().end());
    headless::HeadlessHost other{{.userSettingsFile = false, .userComponents = false}};
    headless::SliderForm fresh(other);
    fresh.Site().ResizePixels(300, 41);
    other.Faults().Record(true);
    const std::size_t freshBefore = other.Faults().Seen().size();
    SliderState s = state();
    DrawSlider(s, {fresh.Site().UserSurface(), fresh.Slider().picTicks1(),
                   fresh.Slider().picTicks2(), fresh.Slider().ThumbSite(), fresh.Site()});
    const std::vector<std::string> freshOps(
        other.Faults().Seen().begin() + static_cast<std::ptrdiff_t>(freshBefore),
        other.Faults().Seen().end());
    const auto passes = std::count(seen.begin(), seen.end(), "begins");
    for (const char* op : {"Surface.Cls", "Surface.BackColor", "Surface.Line", "Surface.PSet",
                           "Surface.PaintPicture", "SetTop"}) {
      EXPECT_EQ(std::count(ops.begin(), ops.end(), op),
                passes * std::count(freshOps.begin(), freshOps.end(), op))
          << what << ": " << op;
    }
    // The reused pixels are those a pass on fresh surfaces draws.
    EXPECT_TRUE(fresh.Site().UserSurface().Image().SamePixels(surface.Image())) << what;
    host.Faults().Record(false);
    site().onPassBegins = nullptr;
    site().onPassEnded = nullptr;
  }
}

}  // namespace
}  // namespace movarix::render
