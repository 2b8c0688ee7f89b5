// Host messages that run inside the yields of the Value setter and of the drawing pass.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "movarix/headless/slider_form.h"
#include "movarix/tooltip/tooltip.h"
#include "support/case_name.h"
#include "support/slider_fixture.h"

namespace movarix {
namespace {

struct ReentryCase {
  const char* name;
  std::function<void(headless::SliderForm&)> message;  // runs in the first yield
};

class Reentry : public ::testing::TestWithParam<ReentryCase> {
 protected:
  ~Reentry() override { tooltip::Close(); }
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  headless::SliderForm form{host};
};

// Whatever ran inside, the control ends consistent: Value in range and coupled to SelStart, the
// thickness at 41, the thumb where Value puts it, and it still draws and takes keys.
TEST_P(Reentry, LeavesTheControlConsistent) {
  Tavrin& s = form.Slider();
  form.Site().ResizePixels(126, 41);
  host.Post([this] { GetParam().message(form); });
  s.SetValue(3);  // the yield of the setter (and of the pass at its end) runs the message
  host.DoEvents();
  const model::SliderState& st = s.State();
  EXPECT_GE(st.Value, st.Min);
  EXPECT_LE(st.Value, st.Max);
  EXPECT_EQ(st.SelStart, st.Value);
  const bool vertical = st.Orientation != 0;
  EXPECT_EQ(
      vertical ? form.Site().UserSurface().ScaleWidth() : form.Site().UserSurface().ScaleHeight(),
      41);
  const double step = vertical ? st.PixelsPerUnitY : st.PixelsPerUnitX;
  const double along = vertical ? form.ThumbSite().Top() : form.ThumbSite().Left();
  const double half = (vertical ? form.ThumbSite().UserSurface().ScaleHeight()
                                : form.ThumbSite().UserSurface().ScaleWidth()) /
                      2.0;
  // Shown (and reported) at the nearest pixel.
  EXPECT_NEAR(along, 13 - half + step * (st.Value - st.Min), 0.5 + 1e-3);
  EXPECT_EQ(along, std::round(along));
  EXPECT_FALSE(IsTrue(st.SuppressDraw));
  EXPECT_TRUE(host.MessageBoxes().empty());
  const Long before = s.Value();
  Integer key = before < s.Max() ? 39 : 37, shift = 0;
  s.UserControl_KeyDown(key, shift);
  EXPECT_NE(s.Value(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Reliability, Reentry,
    ::testing::Values(
        ReentryCase{"assigns_value", [](headless::SliderForm& f) { f.Slider().SetValue(9); }},
        ReentryCase{"assigns_value_beyond_max",
                    [](headless::SliderForm& f) { f.Slider().SetValue(99); }},
        ReentryCase{"resizes", [](headless::SliderForm& f) { f.Site().ResizePixels(300, 80); }},
        ReentryCase{"changes_orientation",
                    [](headless::SliderForm& f) { f.Slider().SetOrientation(cVertical); }},
        ReentryCase{"changes_the_range",
                    [](headless::SliderForm& f) {
                      f.Slider().SetMax(50);
                      f.Slider().SetValue(40);
                    }},
        ReentryCase{"drags_the_thumb",
                    [](headless::SliderForm& f) {
                      f.Slider().S().UserControl_MouseDown(1, 0, 5, 5);
                      f.Host().GetScreen().cursor = {73, 0};
                      f.Slider().S().UserControl_MouseMove(1, 0, 5, 5);
                      f.Slider().S().UserControl_MouseUp(1, 0, 5, 5);
                    }},
        ReentryCase{"starts_a_drag_and_the_outer_call_ends_it",
                    [](headless::SliderForm& f) {
                      f.Slider().S().UserControl_MouseDown(1, 0, 5, 5);
                      f.Host().Post([&f] { f.Slider().S().UserControl_MouseUp(1, 0, 5, 5); });
                    }},
        ReentryCase{"posts_more_messages",
                    [](headless::SliderForm& f) {
                      f.Host().Post([&f] { f.Slider().SetValue(1); });
                      f.Host().Post([&f] { f.Site().ResizePixels(200, 41); });
                    }}),
    testing::CaseName());

}  // namespace
}  // namespace movarix

namespace movarix {
namespace {

// A host event handler that destroys the form in the middle of an event: the slider finishes
// the call that raised it safely and raises nothing more.
struct DestroyCase {
  const char* name;
  const char* event;                                       // the event whose handler destroys
  std::function<void(headless::SliderForm&)> interaction;  // what raises it
};

class DestroyedInAnEvent : public ::testing::TestWithParam<DestroyCase> {
 protected:
  ~DestroyedInAnEvent() override { tooltip::Close(); }
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
};

TEST_P(DestroyedInAnEvent, FinishesSafelyAndRaisesNothingAfterwards) {
  const DestroyCase& c = GetParam();
  auto form = std::make_unique<headless::SliderForm>(host);
  form->Site().ResizePixels(126, 41);
  std::vector<std::string> after;
  bool destroyed = false;
  form->Site().onEvent = [&](host::DispId id, std::span<Variant>) {
    const std::string name = testing::EventName(id);
    if (destroyed) after.push_back(name);
    if (!destroyed && name == c.event) {
      destroyed = true;
      form.reset();  // the host destroys the form right here
    }
  };
  headless::SliderForm* raw = form.get();
  c.interaction(*raw);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(after.empty());
  EXPECT_TRUE(host.MessageBoxes().empty());
  EXPECT_EQ(tooltip::Existing(), nullptr);
  EXPECT_EQ(host.GetScreen().Windows().size(), host.ToolWindows().size());  // all gone
}

INSTANTIATE_TEST_SUITE_P(
    Reliability, DestroyedInAnEvent,
    ::testing::Values(DestroyCase{"value_changed_from_code", "ValueChanged",
                                  [](headless::SliderForm& f) { f.Slider().SetValue(5); }},
                      DestroyCase{"value_changed_in_a_drag", "ValueChanged",
                                  [](headless::SliderForm& f) {
                                    thumb::SlideControl& thumb = f.Slider().S();
                                    headless::HeadlessHost& h = f.Host();
                                    thumb.UserControl_MouseDown(1, 0, 5, 5);
                                    h.GetScreen().cursor = {73, 0};
                                    thumb.UserControl_MouseMove(1, 0, 5,
                                                                5);  // the form is gone after this
                                  }},
                      DestroyCase{"mouse_down_on_the_thumb", "MouseDown",
                                  [](headless::SliderForm& f) {
                                    f.Slider().S().UserControl_MouseDown(1, 0, 5, 5);
                                  }},
                      DestroyCase{"key_down", "KeyDown",
                                  [](headless::SliderForm& f) {
                                    Integer key = 39, shift = 0;
                                    f.Slider().UserControl_KeyDown(key, shift);
                                  }},
                      DestroyCase{"track_press", "ValueChanged",
                                  [](headless::SliderForm& f) {
                                    f.Slider().UserControl_MouseDown(1, 0, 100, 20);
                                  }}),
    testing::CaseName());

}  // namespace
}  // namespace movarix
