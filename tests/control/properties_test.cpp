/*
 * Pins down what the slider's property setters do, in what order, and what they leave stored. The
 * first table assigns through control::SetProperty and compares the recorded timeline step by
 * step; the second checks clamping through the setters and getters. The later tests cover rules
 * between properties, such as SelStart moving Value, and what remains when the host fails an
 * operation. StartTimeline comes after the preparation and directly before the calls under test,
 * so that earlier steps do not count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "movarix/control/dispatch.h"
#include "movarix/host/version.h"
#include "support/case_name.h"
#include "support/slider_fixture.h"

namespace movarix {
namespace {

using Timeline = std::vector<std::string>;

// One assignment by property name and the exact steps it must cause. Order matters: some setters
// notify before they draw, ColorStyle only afterwards.
struct SetterCase {
  const char* name;
  const char* property;
  Variant value;
  Timeline expected;
};

class SetterSteps : public testing::SliderTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(SetterSteps, RunInTheirOrder) {
  const SetterCase& c = GetParam();
  StartTimeline();
  // Stops here on a refused name or value, since the timeline would then say nothing about the
  // setter.
  ASSERT_EQ(control::SetProperty(slider(), c.property, c.value), control::AssignResult::kDone);
  EXPECT_EQ(timeline, c.expected);
}

const Variant kFalseValue = Variant::FromBool(false);
const Variant kTrueValue = Variant::FromBool(true);

// In the SelStart row the steps from "notify Value" to the first "draw" are those of the Value
// row: SelStart sets Value while SelectRange is off, and its own notice and redraw enclose them.
// RaiseValueChanged expects an empty list, so even a notice would fail that row.
INSTANTIATE_TEST_SUITE_P(
    Tavrin, SetterSteps,
    ::testing::Values(
        SetterCase{"ColorStyle",
                   "ColorStyle",
                   Variant::FromLong(1),
                   {"S.PicID", "S.cc", "draw", "notify ColorStyle"}},
        SetterCase{"Enabled", "Enabled", kFalseValue, {"notify Enabled", "S.PicID", "draw"}},
        SetterCase{
            "LargeChange", "LargeChange", Variant::FromLong(3), {"notify LargeChange", "draw"}},
        SetterCase{
            "SmallChange", "SmallChange", Variant::FromLong(3), {"notify SmallChange", "draw"}},
        SetterCase{"Min", "Min", Variant::FromLong(-4), {"notify Min", "draw", "place"}},
        SetterCase{"Max", "Max", Variant::FromLong(20), {"notify Max", "draw", "place"}},
        // The resize handling runs twice: setting the new thickness makes the host resize.
        SetterCase{"Orientation",
                   "Orientation",
                   Variant::FromLong(1),
                   {"notify Orientation", "S.PicID", "S.O", "clear", "clear", "draw", "place",
                    "draw", "place", "draw"}},
        SetterCase{"TickFrequency",
                   "TickFrequency",
                   Variant::FromLong(2),
                   {"clear", "notify TickFrequency", "draw"}},
        SetterCase{"TickStyle",
                   "TickStyle",
                   Variant::FromLong(1),
                   {"clear", "S.PicID", "S.Tick", "notify TickStyle", "draw"}},
        SetterCase{"Value",
                   "Value",
                   Variant::FromLong(5),
                   {"notify Value", "place", "event ValueChanged", "draw"}},
        SetterCase{"BackColor", "BackColor", Variant::FromLong(255), {"notify BackColor", "draw"}},
        SetterCase{"ShowToolTip", "ShowToolTip", kFalseValue, {"notify ShowToolTip"}},
        SetterCase{"ShowFocusRect", "ShowFocusRect", kTrueValue, {"notify ShowFocusRect", "draw"}},
        SetterCase{"OLEDropMode", "OLEDropMode", Variant::FromLong(1), {"notify OLEDropMode"}},
        SetterCase{"TextPosition", "TextPosition", Variant::FromLong(1), {"notify TextPosition"}},
        SetterCase{"SelectRange", "SelectRange", kTrueValue, {"notify SelectRange", "draw"}},
        SetterCase{
            "SelStart",
            "SelStart",
            Variant::FromLong(4),
            {"notify SelStart", "notify Value", "place", "event ValueChanged", "draw", "draw"}},
        SetterCase{"SelLength", "SelLength", Variant::FromLong(2), {"notify SelLength", "draw"}},
        SetterCase{"RaiseValueChanged", "RaiseValueChanged", Variant::FromLong(0), {}},
        SetterCase{"BackStyle", "BackStyle", Variant::FromLong(0), {"notify BackStyle", "draw"}}),
    testing::CaseName());

// Bounds to set first, the value then assigned, and what both Value and SelStart must return
// afterwards.
struct ClampCase {
  const char* name;
  Long min, max, input, stored;
};

class ValueClamping : public testing::SliderTest,
                      public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ValueClamping, KeepsValueBetweenMinAndMax) {
  const ClampCase& c = GetParam();
  // The bounds must go in before the value, because changing them does not clamp a value that is
  // already stored.
  slider().SetMin(c.min);
  slider().SetMax(c.max);
  slider().SetValue(c.input);
  EXPECT_EQ(slider().Value(), c.stored);
  EXPECT_EQ(slider().SelStart(), c.stored);
}

// The ends of the Long range, where a span computed as max minus min would overflow.
constexpr Long kLongMin = std::numeric_limits<Long>::min();
constexpr Long kLongMax = std::numeric_limits<Long>::max();

// With min 20 and max 10 the upper bound has to be applied last: -100 is raised to 20, then
// lowered to 10. The reverse order would leave 20.
INSTANTIATE_TEST_SUITE_P(
    Tavrin, ValueClamping,
    ::testing::Values(ClampCase{"below", 0, 10, -5, 0}, ClampCase{"above", 0, 10, 15, 10},
                      ClampCase{"inside", 0, 10, 7, 7},
                      ClampCase{"min above max ends at max", 20, 10, 15, 10},
                      ClampCase{"min above max from below", 20, 10, -100, 10},
                      ClampCase{"long bounds low", kLongMin, kLongMax, kLongMin, kLongMin},
                      ClampCase{"long bounds high", kLongMin, kLongMax, kLongMax, kLongMax},
                      ClampCase{"negative range", -50, -10, 0, -10}),
    testing::CaseName());

using Properties = testing::SliderTest;

// Whether Value has changed is decided after clamping. Comparing the raw input would treat -9 as
// new after -3 and notify again, although both are stored as 0.
TEST_F(Properties, AnUnchangedValueNotifiesNothingAndRaisesNothing) {
  slider().SetValue(4);
  StartTimeline();
  slider().SetValue(4);
  EXPECT_TRUE(timeline.empty());
  slider().SetValue(-3);  // clamps to 0: a change
  EXPECT_FALSE(timeline.empty());
  timeline.clear();
  slider().SetValue(-9);  // clamps to 0 again: no change
  EXPECT_TRUE(timeline.empty());
}

// Value 5 stays below the new Min of 8 until the next SetValue, whose 6 is raised to 8. Code that
// reads Value after a bound has moved cannot rely on it lying within the bounds.
TEST_F(Properties, MinAndMaxDoNotReclampValue) {
  slider().SetValue(5);
  slider().SetMin(8);
  EXPECT_EQ(slider().Value(), 5);
  slider().SetValue(6);
  EXPECT_EQ(slider().Value(), 8);
}

TEST_F(Properties, SelStartFollowsValueWhileSelectRangeIsOff) {
  slider().SetValue(3);
  // Empties the event list, so that the ValueChanged from setting 3 is not counted below.
  TakeEvents();
  slider().SetSelStart(15);
  // 15 is above Max, so Value becomes 10, and SelStart takes that result instead of keeping 15.
  EXPECT_EQ(slider().Value(), 10);
  EXPECT_EQ(slider().SelStart(), 10);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ValueChanged"});
  // Both end equal even when the Value setter stops early.
  slider().SetSelStart(12);
  EXPECT_EQ(slider().SelStart(), 10);
  // 12 clamps to the 10 already held, so there is no second ValueChanged, yet SelStart must not be
  // left at 12.
  EXPECT_TRUE(TakeEvents().empty());
}

// Turning SelectRange off does not bring the two together again: they stay at 4 and 7, so they can
// differ even while it is off.
TEST_F(Properties, SelStartAndValueAreIndependentWithSelectRange) {
  slider().SetSelectRange(kTrue);
  slider().SetValue(3);
  slider().SetSelStart(7);
  EXPECT_EQ(slider().Value(), 3);
  EXPECT_EQ(slider().SelStart(), 7);
  slider().SetValue(4);
  EXPECT_EQ(slider().SelStart(), 7);
  // Switching SelectRange changes neither.
  slider().SetSelectRange(kFalse);
  EXPECT_EQ(slider().Value(), 4);
  EXPECT_EQ(slider().SelStart(), 7);
}

// A new slider is already horizontal. Without the early stop this call would run the long chain of
// clearing, drawing and placing in the Orientation row.
TEST_F(Properties, OrientationToItsOwnValueDoesNothing) {
  StartTimeline();
  slider().SetOrientation(cHorizontal);
  EXPECT_TRUE(timeline.empty());
}

TEST_F(Properties, EnabledChoosesTheThumbState) {
  struct Case {
    Boolean value;
    Long picID;
  };
  // Only kTrue itself selects picture 1. The value 1 is non-zero but not kTrue, so it gives
  // picture 3 as kFalse does, while the site keeps the 1 unchanged.
  for (const Case& c : {Case{kFalse, 3}, Case{kTrue, 1}, Case{1, 3}, Case{kTrue, 1}}) {
    slider().SetEnabled(c.value);
    EXPECT_EQ(slider().S().PicID(), c.picID) << c.value;
    EXPECT_EQ(site().Enabled(), c.value);
  }
}

TEST_F(Properties, SpecialEventsKeepsNothing) {
  slider().SetSpecialEvents(std::make_shared<AutomationObject>());
  EXPECT_EQ(slider().SpecialEvents(), nullptr);
}

TEST_F(Properties, AboutShowsTheFamilyAndVersion) {
  slider().About();
  ASSERT_EQ(host.AboutBoxes().size(), 1u);
  EXPECT_EQ(host.AboutBoxes()[0].family, "Ombrel");
  EXPECT_EQ(host.AboutBoxes()[0].version, host::kVersionText);
  // These two texts only have to be present, so their wording can change without breaking the
  // test.
  EXPECT_FALSE(host.AboutBoxes()[0].homePage.empty());
  EXPECT_FALSE(host.AboutBoxes()[0].helpText.empty());
}

// Builds its own host, because the fault must be set before the form creates the slider.
TEST(Creation, AThumbTheHostCannotCreateIsReportedAndTheSliderStillWorks) {
  headless::HeadlessHost host({.userSettingsFile = false, .userComponents = false});
  host.Faults().FailOperation("CreateChild");
  headless::SliderForm form(host);
  ASSERT_EQ(host.MessageBoxes().size(), 1u);
  EXPECT_NE(host.MessageBoxes()[0].text.find("10/UserControl_Initialize"), std::string::npos);
  // With the fault gone, the checks below show what the failed creation left behind, not new
  // failures.
  host.Faults().Clear();
  form.Slider().SetValue(6);
  Integer key = 39, shift = 0;
  form.Slider().UserControl_KeyDown(key, shift);
  EXPECT_EQ(form.Slider().Value(), 7);
  EXPECT_EQ(form.Site().UserSurface().Pixel(8, 10), RGB(221, 220, 213));  // the track is drawn
}

// LargeChange is stored before the host is notified, and drawing comes last. A failure at the
// notice therefore leaves 9 stored but not redrawn.
TEST_F(Properties, AFailingSetterStepKeepsWhatWasStoredAndReportsItsName) {
  host.Faults().FailOperation("PropertyChanged");
  StartTimeline();
  slider().SetLargeChange(9);
  EXPECT_EQ(slider().LargeChange(), 9);
  EXPECT_EQ(std::count(timeline.begin(), timeline.end(), "draw"), 0);  // ended at the notice
  ASSERT_EQ(host.MessageBoxes().size(), 1u);
  EXPECT_NE(host.MessageBoxes()[0].text.find("Line/Procedure: 20/LargeChange"), std::string::npos);

  Error().SetSilentError(kTrue);  // silent: the failing notice is skipped, the redraw runs
  slider().SetLargeChange(8);
  // Both counts are totals over the two calls: the draw comes from the silent one, the message box
  // from the first.
  EXPECT_EQ(std::count(timeline.begin(), timeline.end(), "draw"), 1);
  EXPECT_EQ(host.MessageBoxes().size(), 1u);
}

}  // namespace
}  // namespace movarix
