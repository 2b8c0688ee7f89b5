// Every host operation of a representative session made to fail in turn, silent and not.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "movarix/errors/error_object.h"
#include "movarix/headless/slider_form.h"
#include "movarix/tooltip/tooltip.h"
#include "movarix/utility/list_object.h"
#include "movarix/utility/spev.h"
#include "support/temp_dir.h"

namespace movarix {
namespace {

// Loads, resizes, drags, presses the track, types, takes and loses the focus, saves, and makes
// a SpEv round trip.
void Session(headless::HeadlessHost& host, std::unique_ptr<headless::SliderForm>& form,
             const std::string& folder) {
  // Max is 20 so that the starting Value of 4 lies in range, and SelStart equals Value, the
  // coupling the slider itself keeps.
  host::MemoryPropertyBag bag;
  bag.Set("Max", Variant::FromLong(20));
  bag.Set("Value", Variant::FromLong(4));
  bag.Set("SelStart", Variant::FromLong(4));
  bag.Set("TickStyle", Variant::FromLong(2));
  bag.Set("ShowFocusRect", Variant::FromBool(true));
  // The form goes into the caller's pointer, so it outlives this function and can still be
  // exercised after the session. If construction throws, the pointer stays empty.
  form = std::make_unique<headless::SliderForm>(host, bag);
  Tavrin& s = form->Slider();
  form->Site().ResizePixels(226, 41);
  s.S().UserControl_MouseMove(0, 0, 5, 5);
  s.S().UserControl_MouseDown(1, 0, 5, 5);
  // The thumb handlers get the same 5, 5 in every call; only the screen cursor moves, and that is
  // what makes the drag travel.
  host.GetScreen().cursor = {100, 20};
  s.S().UserControl_MouseMove(1, 0, 5, 5);
  s.S().UserControl_MouseUp(1, 0, 5, 5);
  s.UserControl_MouseDown(1, 0, 200, 20);
  s.UserControl_MouseUp(1, 0, 200, 20);
  s.UserControl_Click();
  Integer key = 37, shift = 0;
  s.UserControl_KeyDown(key, shift);
  // The handlers take variables, not literals, so the code is set again to give the release 37
  // whatever the press left in it.
  key = 37;
  s.UserControl_KeyUp(key, shift);
  host.GiveFocus(form->Site().Handle());  // the user moves the focus in and out
  host.GiveFocus(form->Form());
  host::MemoryPropertyBag saved;
  form->Save(saved);
  SpEv spev;
  // Each save comes before its read, which needs the file. The folder is shared by all passes of
  // one test, so a read after a failed save can still meet the file of an earlier pass.
  spev.TextSave(folder + "/t.txt", "text");
  spev.TextRead(folder + "/t.txt");
  auto list = std::make_shared<utility::StringList>(std::vector<std::string>{"a", "b"});
  spev.ListSave(Variant::FromObject(list), folder + "/l.txt");
  spev.ListRead(Variant::FromObject(list), folder + "/l.txt");
}

// The procedures of the library that a report may name.
const std::set<std::string> kProcedures = {"About",
                                           "ColorStyle",
                                           "Enabled",
                                           "LargeChange",
                                           "SmallChange",
                                           "Min",
                                           "Max",
                                           "Orientation",
                                           "TickFrequency",
                                           "TickStyle",
                                           "Value",
                                           "BackColor",
                                           "ShowToolTip",
                                           "ShowFocusRect",
                                           "OLEDropMode",
                                           "TextPosition",
                                           "SelectRange",
                                           "SelStart",
                                           "SelLength",
                                           "RaiseValueChanged",
                                           "BackStyle",
                                           "UserControl_Initialize",
                                           "UserControl_InitProperties",
                                           "UserControl_ReadProperties",
                                           "UserControl_WriteProperties",
                                           "UserControl_Resize",
                                           "UserControl_MouseDown",
                                           "UserControl_MouseMove",
                                           "UserControl_MouseUp",
                                           "UserControl_Click",
                                           "UserControl_KeyDown",
                                           "UserControl_KeyUp",
                                           "UserControl_EnterFocus",
                                           "UserControl_ExitFocus",
                                           "S_Click",
                                           "S_MouseDown",
                                           "S_MouseMove",
                                           "S_MouseUp",
                                           "S_MouseOver",
                                           "S_MouseOut",
                                           "S_KeyDown",
                                           "S_KeyUp",
                                           "GetITicks",
                                           "GetIWidth",
                                           "GetIHeight",
                                           "SetSliderPos",
                                           "SetToolTipPos",
                                           "DrawSlider",
                                           "DrawRange",
                                           "PicID",
                                           "Tick",
                                           "O",
                                           "cc",
                                           "hwnd",
                                           "CheckMouse",
                                           "Form_Load",
                                           "SetValue",
                                           "TextRead",
                                           "TextSave",
                                           "ListSave",
                                           "ListRead",
                                           "PlayMusic",
                                           "ActiveXPTheme",
                                           "MouseButtonPressed",
                                           "IsWinXP",
                                           "ConvUnicode"};

// After the failing session: the control still takes input and draws.
void ExpectUsable(headless::HeadlessHost& host, headless::SliderForm& form, std::size_t n) {
  // The failed operation may have left any property unset, so the ones the checks below depend on
  // are given known values first.
  Tavrin& s = form.Slider();
  s.SetMin(0);
  s.SetMax(10);
  s.SetSmallChange(1);
  s.SetEnabled(kTrue);
  s.SetBackStyle(cUndurchsichtig);
  s.SetValue(0);
  // A thumb drag clears a SuppressDraw left by a failed load.
  s.S().UserControl_MouseDown(1, 0, 5, 5);
  // The drag has to end with Value still 0, since the key press below is expected to give exactly
  // 1. The cursor therefore stays at the low end of the track.
  host.GetScreen().cursor = {13, 20};
  s.S().UserControl_MouseMove(1, 0, 5, 5);
  s.S().UserControl_MouseUp(1, 0, 5, 5);
  // Code 39 raises Value by one SmallChange: 0 + 1 = 1.
  Integer key = 39, shift = 0;
  s.UserControl_KeyDown(key, shift);
  EXPECT_EQ(s.Value(), 1) << "operation " << n;
  // Reading a pixel back shows that a drawing pass really ran, not merely that the property was
  // stored.
  s.SetBackColor(RGB(10, 20, 30));
  EXPECT_EQ(form.Site().UserSurface().Pixel(1, 1), RGB(10, 20, 30)) << "operation " << n;
  EXPECT_EQ(tooltip::Existing(), nullptr) << "operation " << n;
}

// The parameter selects the error mode: true suppresses the message boxes, false lets them appear
// so that their text can be checked.
class FaultSweep : public ::testing::TestWithParam<bool> {
 protected:
  // The silent setting outlives the host of a single pass. Resetting it here covers an ASSERT that
  // leaves the test body before the reset inside the loop, which would otherwise carry silence
  // into later tests.
  ~FaultSweep() override { Error().SetSilentError(kFalse); }
  testing::TempDir dir;
};

// A first session without faults counts the host operations and records their names. Then the
// session is repeated once per operation on a fresh host, with operation n failing in pass n; a
// count of 150 would mean 151 sessions.
TEST_P(FaultSweep, EveryHostOperationMayFail) {
  const bool silent = GetParam();
  std::size_t operations = 0;
  std::vector<std::string> names;
  {
    headless::HeadlessHost host({.userSettingsFile = false, .userComponents = false});
    std::unique_ptr<headless::SliderForm> form;
    // Counting restarts once the host is built, here and in the sweep alike, so that n means the
    // same operation in both.
    host.Faults().ResetCount();
    host.Faults().Record(true);
    Session(host, form, dir.Path().string());
    operations = host.Faults().Count();
    names = host.Faults().Seen();
    EXPECT_TRUE(host.MessageBoxes().empty());
  }
  // With a count of zero the loop below would not run and the test would pass without checking
  // anything.
  ASSERT_GT(operations, 100u);
  // The group captures the procedure name: "Line/Procedure: 120/SetValue" followed by CR LF yields
  // "SetValue".
  const std::regex report("Line/Procedure: [0-9]+/([A-Za-z_]+)\r\n");
  std::size_t reports = 0;
  for (std::size_t n = 1; n <= operations; ++n) {
    headless::HeadlessHost host({.userSettingsFile = false, .userComponents = false});
    Error().SetSilentError(silent ? kTrue : kFalse);
    // Declared after the host, so that on an early exit the form is destroyed while its host still
    // exists.
    std::unique_ptr<headless::SliderForm> form;
    host.Faults().ResetCount();
    host.Faults().FailNth(n);
    // n starts at 1 and the recorded names at index 0, hence n - 1 in the message.
    EXPECT_NO_THROW(Session(host, form, dir.Path().string()))
        << "operation " << n << ": " << names[n - 1];
    // Zero failures would mean that the session ended before reaching operation n, so the pass
    // tested nothing.
    EXPECT_EQ(host.Faults().Failures(), 1u) << "operation " << n;
    if (silent) {
      EXPECT_TRUE(host.MessageBoxes().empty()) << "operation " << n;
    }
    for (const auto& box : host.MessageBoxes()) {
      std::smatch m;
      ASSERT_TRUE(std::regex_search(box.text, m, report)) << box.text;
      EXPECT_TRUE(kProcedures.contains(m[1].str())) << m[1].str() << " at operation " << n;
      ++reports;
    }
    // Cleanup comes before the usability check: errors report again, and a tooltip left by the
    // interrupted session cannot be mistaken for one left by the check, which expects none at its
    // end.
    Error().SetSilentError(kFalse);
    tooltip::Close();
    host.ClearMessageBoxes();
    if (form) ExpectUsable(host, *form, n);
    form.reset();
  }
  if (!silent) {
    // Not every failure has to produce a box, but more than half as many boxes as operations must
    // appear: 200 operations need at least 101. This catches errors being swallowed in reporting
    // mode.
    EXPECT_GT(reports, operations / 2);
  }
  RecordProperty("operations", static_cast<int>(operations));
  std::printf("%zu host operations swept %s, %zu reports\n", operations,
              silent ? "silently" : "reporting", reports);
}

// The generator names the two runs by mode, so a failure shows as ending in /silent or /reporting
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Reliability, FaultSweep, ::testing::Values(false, true),
                         [](const auto& row) { return row.param ? "silent" : "reporting"; });

}  // namespace
}  // namespace movarix
