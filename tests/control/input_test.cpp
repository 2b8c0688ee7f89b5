#include <gtest/gtest.h>

#include "movarix/host/data_object.h"
#include "movarix/text/font.h"
#include "support/case_name.h"
#include "support/slider_fixture.h"
#include "support/temp_dir.h"

namespace movarix {
namespace {

using Events = std::vector<std::string>;

// A slider 126 pixels wide (10 pixels a step for 0..10) at screen (0, 0).
class Input : public testing::SliderTest {
 protected:
  Input() {
    site().ResizePixels(126, 41);
    TakeEvents();
  }
  void Cursor(Long x) { host.GetScreen().cursor = {x, 20}; }
  // A drag to each screen x in turn: press, the moves, release.
  void Drag(std::initializer_list<Long> xs) {
    slider().S().UserControl_MouseDown(1, 0, 5, 10);
    for (Long x : xs) {
      Cursor(x);
      slider().S().UserControl_MouseMove(1, 0, 5, 10);
    }
    slider().S().UserControl_MouseUp(1, 0, 5, 10);
  }
  void Key(Integer code) {
    Integer shift = 0, down = code, up = code;
    slider().UserControl_KeyDown(down, shift);
    slider().UserControl_KeyUp(up, shift);
  }
  void TrackPress(Single x, Integer button = 1) {
    slider().UserControl_MouseDown(button, 0, x, 20);
    slider().UserControl_MouseUp(button, 0, x, 20);
    slider().UserControl_Click();
  }
};

TEST_F(Input, ADragRaisesValueChangedPerStepOrOnceAtTheEnd) {
  struct Case {
    Long mode;
    Events events;
  };
  for (const Case& c : {
           Case{cDynamicValueChanged,
                {"MouseDown", "ValueChanged", "MouseMove", "ValueChanged", "MouseMove", "MouseMove",
                 "MouseUp"}},
           Case{cStaticValueChanged,
                {"MouseDown", "MouseMove", "MouseMove", "MouseMove", "ValueChanged", "MouseUp"}},
       }) {
    slider().SetValue(0);
    slider().SetRaiseValueChanged(c.mode);
    TakeEvents();
    Drag({38, 48, 48});  // 2.5 -> 2, 3.5 -> 4, then 4 again
    EXPECT_EQ(slider().Value(), 4);
    EXPECT_EQ(TakeEvents(), c.events) << "mode " << c.mode;
  }
}

TEST_F(Input, TheDragMapsThePointerToTheNearestPositionHalvesToEven) {
  struct Case {
    Long cursorX, value;
  };
  for (const Case& c : {Case{38, 2}, Case{48, 4}, Case{13, 0}, Case{-500, 0}, Case{113, 10},
                        Case{900, 10}, Case{67, 5}, Case{68, 6}}) {
    Drag({c.cursorX});
    EXPECT_EQ(slider().Value(), c.value) << c.cursorX;
    EXPECT_EQ(state().DragValue, (static_cast<Single>(c.cursorX) - 13) / 10) << c.cursorX;
  }
  site().MoveWindow(100, 0);  // the window's screen position counts
  Drag({148});
  EXPECT_EQ(slider().Value(), 4);
}

TEST_F(Input, ADragPastTheEndOfAHugeRangeStopsAtTheBound) {
  struct Case {
    Long min, max, cursorX, value;
  };
  for (const Case& c : {Case{0, 1000000000, 900, 1000000000}, Case{0, 2000000000, 900, 2000000000},
                        Case{-2000000000, 0, -900, -2000000000},
                        Case{-1000000000, 1000000000, 100000, 1000000000}}) {
    slider().SetValue(0);
    slider().SetMin(0);
    slider().SetMax(0);
    slider().SetMin(c.min);
    slider().SetMax(c.max);
    TakeEvents();
    Drag({c.cursorX});
    EXPECT_EQ(slider().Value(), c.value) << c.max;
    EXPECT_TRUE(host.MessageBoxes().empty()) << c.max;
    EXPECT_EQ(TakeEvents(), (Events{"MouseDown", "ValueChanged", "MouseMove", "MouseUp"})) << c.max;
    // Drawing is on again: a setter redraws.
    const host::Picture before = site().UserSurface().Image();
    slider().SetBackColor(RGB(255, 0, 0));
    EXPECT_FALSE(site().UserSurface().Image().SamePixels(before)) << c.max;
    slider().SetBackColor(kSysButtonFace);
  }
}

TEST_F(Input, ARangeWiderThanALongIsReportedAndTheControlStillDraws) {
  slider().SetMin(-2147483647 - 1);
  slider().SetMax(2147483647);
  host.ClearMessageBoxes();
  slider().S().UserControl_MouseDown(1, 0, 5, 10);
  Cursor(900);
  slider().S().UserControl_MouseMove(1, 0, 5, 10);
  slider().S().UserControl_MouseUp(1, 0, 5, 10);
  ASSERT_FALSE(host.MessageBoxes().empty());
  EXPECT_NE(host.MessageBoxes().back().text.find("Error no.: 6\r\n"), std::string::npos);
  EXPECT_FALSE(IsTrue(state().SuppressDraw));
}

TEST_F(Input, AMoveToTheCurrentValueStillUpdatesTheTooltip) {
  slider().SetValue(3);
  TakeEvents();
  slider().S().UserControl_MouseDown(1, 0, 5, 10);
  Cursor(43);  // maps to 3
  std::size_t tooltipDraws = 0;
  host.Faults().onEnter = [&](std::string_view op) { tooltipDraws += op == "ToolWindow.Print"; };
  slider().S().UserControl_MouseMove(1, 0, 5, 10);
  EXPECT_EQ(tooltipDraws, 1u);
  EXPECT_EQ(TakeEvents(), (Events{"MouseDown", "MouseMove"}));
}

TEST_F(Input, TheThumbShowsHoverPressedAndNormal) {
  auto& thumb = slider().S();
  thumb.UserControl_MouseMove(0, 0, 5, 5);
  EXPECT_EQ(thumb.PicID(), 2);
  thumb.UserControl_MouseDown(1, 0, 5, 5);
  EXPECT_EQ(thumb.PicID(), 4);
  thumb.UserControl_MouseMove(1, 0, 40, 5);  // out of the thumb during the drag
  EXPECT_EQ(thumb.PicID(), 4);
  thumb.UserControl_MouseMove(1, 0, 5, 5);
  EXPECT_EQ(thumb.PicID(), 4);
  thumb.UserControl_MouseUp(1, 0, 5, 5);
  EXPECT_EQ(thumb.PicID(), 1);  // normal until the next hover notification
  thumb.UserControl_MouseMove(0, 0, 40, 5);
  thumb.UserControl_MouseMove(0, 0, 5, 5);
  EXPECT_EQ(thumb.PicID(), 2);
  EXPECT_TRUE(TakeEvents().size() > 0);
}

TEST_F(Input, TheTooltipLivesFromThePressToTheReleaseBesideTheThumb) {
  slider().SetValue(7);
  slider().S().UserControl_MouseDown(1, 0, 5, 10);
  tooltip::frmToolTip* tip = tooltip::Existing();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Text(), "7");
  const headless::Window* w = host.ToolWindows().back()->ScreenWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->visible);
  EXPECT_TRUE(w->topMost);
  // Above the thumb (cAboveLeft), centred on it, 4 pixels away.
  const host::Rect thumb = host.GetWindowRect(thumbSite().Hwnd());
  EXPECT_EQ(w->y + w->height + 4, thumb.Top);
  EXPECT_LE(std::abs((w->x + w->width / 2.0) - (thumb.Left + 5.5)), 0.5);
  Cursor(13 + 40);
  slider().S().UserControl_MouseMove(1, 0, 5, 10);
  EXPECT_EQ(tooltip::Existing()->Text(), "4");
  slider().S().UserControl_MouseUp(1, 0, 5, 10);
  EXPECT_EQ(tooltip::Existing(), nullptr);
  EXPECT_TRUE(host.ToolWindows().empty());
  // The next press makes a fresh window.
  slider().S().UserControl_MouseDown(1, 0, 5, 10);
  EXPECT_EQ(host.ToolWindows().size(), 1u);
  slider().S().UserControl_MouseUp(1, 0, 5, 10);

  slider().SetShowToolTip(kFalse);
  slider().S().UserControl_MouseDown(1, 0, 5, 10);
  EXPECT_EQ(tooltip::Existing(), nullptr);
  slider().S().UserControl_MouseUp(1, 0, 5, 10);  // closing none is fine
  EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(Input, ThumbAndTrackReportTheSameScreenPointAlike) {
  struct Case {
    Long width, value;
    Single left;  // the thumb's Left, the pixel the screen shows it at
  };
  // 10.5 pixels a step puts the thumb at 18 for Value 1; 10 a step at 7.5 (shown at 8) for 0
  // and at 57.5 (shown at 58) for 5.
  for (const Case& c : {Case{131, 1, 18}, Case{126, 0, 8}, Case{126, 5, 58}}) {
    site().ResizePixels(c.width, 41);
    slider().SetValue(c.value);
    ASSERT_EQ(thumbSite().Left(), c.left);
    ASSERT_EQ(host.GetWindowRect(thumbSite().Hwnd()).Left, static_cast<Long>(c.left));
    TakeEvents();
    timeline.clear();
    site().onEvent = [&](host::DispId, std::span<Variant> args) {
      timeline.push_back(args[2].ToText() + " " + args[3].ToText());
    };
    const Single x = c.left + 3;
    slider().S().UserControl_MouseDown(1, 0, 3, 4);  // thumb pixel (3, 4)
    slider().S().UserControl_MouseUp(1, 0, 3, 4);
    slider().UserControl_MouseMove(0, 0, x, thumbSite().Top() + 4);
    const std::string at = SingleToText(x) + " " + SingleToText(thumbSite().Top() + 4);
    EXPECT_EQ(timeline, (Events{at, at, at})) << c.width << " " << c.value;
    site().onEvent = nullptr;
  }
}

struct TrackCase {
  const char* name;
  Long value;
  Single x;
  Integer button;
  Long after;
};

class TrackPresses : public Input, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackPresses, StepOneLargeChangeTowardsThePointer) {
  const TrackCase& c = GetParam();
  slider().SetValue(c.value);  // the thumb spans Left to Left + 11, Left = 8 + 10 Value
  TakeEvents();
  TrackPress(c.x, c.button);
  EXPECT_EQ(slider().Value(), c.after);
  Events expected;
  if (c.after != c.value) expected.push_back("ValueChanged");
  for (const char* e : {"MouseDown", "MouseUp", "Click"}) expected.push_back(e);
  EXPECT_EQ(TakeEvents(), expected);
}

INSTANTIATE_TEST_SUITE_P(Input, TrackPresses,
                         ::testing::Values(TrackCase{"right_of_the_thumb", 4, 100, 1, 9},
                                           TrackCase{"right_again_is_dropped", 9, 120, 1, 9},
                                           TrackCase{"left_past_min_is_dropped", 4, 10, 1, 4},
                                           TrackCase{"left_to_exactly_min", 5, 10, 1, 0},
                                           TrackCase{"at_the_left_edge", 5, 58, 1, 5},
                                           TrackCase{"just_left_of_it", 5, 57.9f, 1, 0},
                                           TrackCase{"at_the_right_edge", 5, 69, 1, 5},
                                           TrackCase{"just_right_of_it", 5, 69.1f, 1, 10},
                                           TrackCase{"right_button_steps_too", 0, 100, 2, 5}),
                         testing::CaseName());

TEST_F(Input, StaticModeRaisesAnExtraValueChangedUntilTheThumbIsPressed) {
  slider().SetRaiseValueChanged(cStaticValueChanged);
  TrackPress(100);
  EXPECT_EQ(TakeEvents(),
            (Events{"ValueChanged", "ValueChanged", "MouseDown", "MouseUp", "Click"}));
  slider().S().UserControl_MouseDown(1, 0, 5, 10);
  slider().S().UserControl_MouseUp(1, 0, 5, 10);
  TakeEvents();
  TrackPress(120);
  EXPECT_EQ(TakeEvents(), (Events{"ValueChanged", "MouseDown", "MouseUp", "Click"}));
  TrackPress(120);  // dropped at Max: no ValueChanged in either mode
  EXPECT_EQ(TakeEvents(), (Events{"MouseDown", "MouseUp", "Click"}));
}

TEST_F(Input, ArrowKeysStepBySmallChangeCutAtTheBounds) {
  slider().SetSmallChange(3);
  struct Case {
    Long from;
    Integer key;
    Long to;
  };
  for (const Case& c : {Case{2, 37, 0}, Case{9, 39, 10}, Case{5, 37, 2}, Case{5, 39, 8},
                        Case{5, 38, 5}, Case{5, 40, 5}}) {
    slider().SetValue(c.from);
    Key(c.key);
    EXPECT_EQ(slider().Value(), c.to) << c.from << " key " << c.key;
  }
}

TEST_F(Input, KeyEventsInBothModesAtTheBound) {
  slider().SetValue(0);
  TakeEvents();
  Key(37);
  EXPECT_EQ(TakeEvents(), (Events{"KeyDown", "KeyUp"}));
  slider().SetRaiseValueChanged(cStaticValueChanged);
  Key(37);
  EXPECT_EQ(TakeEvents(), (Events{"KeyDown", "KeyUp", "ValueChanged"}));
  Key(39);  // static: the step raises nothing until the release
  EXPECT_EQ(TakeEvents(), (Events{"KeyDown", "KeyUp", "ValueChanged"}));
  EXPECT_EQ(slider().Value(), 1);
  EXPECT_FALSE(IsTrue(state().LiveValueChanged));
  slider().SetValue(5);  // from code: no event any more
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(Input, AKeyDownHandlerCanCancelTheStep) {
  site().onEvent = [](host::DispId id, std::span<Variant> args) {
    if (testing::EventName(id) == "KeyDown") args[0] = Variant::FromInteger(0);
  };
  slider().SetValue(5);
  Key(39);
  EXPECT_EQ(slider().Value(), 5);
  TakeEvents();
  site().onEvent = nullptr;
  Integer code = 39, shift = 0;
  slider().S().UserControl_KeyDown(code, shift);  // the thumb's keys end in the same place
  EXPECT_EQ(slider().Value(), 6);
  EXPECT_EQ(TakeEvents(), (Events{"KeyDown", "ValueChanged"}));
}

TEST_F(Input, FocusDrawsAndRemovesTheFocusRectangle) {
  slider().SetShowFocusRect(kTrue);
  const OleColor before = site().UserSurface().Pixel(0, 0);
  slider().S().UserControl_MouseDown(1, 0, 5, 5);  // a press gives the slider the focus
  EXPECT_TRUE(IsTrue(state().HasFocus));
  EXPECT_NE(site().UserSurface().Pixel(0, 0), before);
  slider().S().UserControl_MouseUp(1, 0, 5, 5);
  host.SetFocus(form->Form());
  EXPECT_FALSE(IsTrue(state().HasFocus));
  EXPECT_EQ(site().UserSurface().Pixel(0, 0), before);
  EXPECT_EQ(TakeEvents(), (Events{"MouseDown", "MouseUp"}));  // no event for the focus
}

TEST_F(Input, AFailingTooltipInThePressFollowsTheFailureRule) {
  host.Faults().FailOperation("CreateToolWindow");
  slider().S().UserControl_MouseDown(1, 0, 5, 5);
  EXPECT_EQ(TakeEvents(), Events{});
  ASSERT_EQ(host.MessageBoxes().size(), 1u);
  EXPECT_NE(host.MessageBoxes()[0].text.find("Line/Procedure: 30/S_MouseDown"), std::string::npos);
  slider().S().UserControl_MouseUp(1, 0, 5, 5);
  TakeEvents();

  Error().SetSilentError(kTrue);
  slider().S().UserControl_MouseDown(1, 0, 5, 5);
  EXPECT_EQ(TakeEvents(), Events{"MouseDown"});
  EXPECT_EQ(host.MessageBoxes().size(), 1u);
}

TEST_F(Input, DropsArePassedThroughAndTheHostsEffectGoesBack) {
  auto data = std::make_shared<host::DataObject>();
  data->SetData(host::kFormatText, "hello");
  Long effect = host::kDropEffectCopy;
  EXPECT_FALSE(site().DragOver(data, effect, 1, 0, 5, 5, 0));  // OLEDropMode 0: no drops
  slider().SetOLEDropMode(1);
  site().onEvent = [&](host::DispId id, std::span<Variant> args) {
    timeline.push_back(testing::EventName(id));
    auto object = std::dynamic_pointer_cast<host::DataObject>(args[0].AsObject());
    EXPECT_EQ(object ? object->GetData(host::kFormatText) : "", "hello");
    args[1] = Variant::FromLong(host::kDropEffectNone);
  };
  EXPECT_TRUE(site().DragOver(data, effect, 1, 0, 5, 5, 0));
  EXPECT_EQ(effect, host::kDropEffectNone);
  effect = host::kDropEffectMove;
  EXPECT_TRUE(site().DragDrop(data, effect, 1, 0, 5, 5));
  EXPECT_EQ(effect, host::kDropEffectNone);
  Boolean cursors = kTrue;
  site().onEvent = [&](host::DispId id, std::span<Variant> args) {
    timeline.push_back(testing::EventName(id));
    args[1] = Variant::FromBoolean(kFalse);
  };
  slider().UserControl_OLEGiveFeedback(effect, cursors);
  EXPECT_EQ(cursors, kFalse);
  EXPECT_EQ(timeline, (Events{"OLEDragOver", "OLEDragDrop", "OLEGiveFeedback"}));
}

TEST_F(Input, ValueAssignedAgainDuringTheYieldLeavesTheControlConsistent) {
  // A pending message (the next pointer move of a drag, or host code) assigns Value while the
  // first assignment waits in its yield.
  host.Post([&] { slider().SetValue(8); });
  slider().SetValue(3);
  EXPECT_EQ(slider().Value(), 8);
  EXPECT_EQ(slider().SelStart(), 8);
  EXPECT_EQ(TakeEvents(), (Events{"ValueChanged", "ValueChanged"}));
  EXPECT_EQ(thumbSite().Left(), 88);  // placed for 8: the inner assignment came last
}

TEST_F(Input, ADragStepDuringTheYieldIsHandledInsideTheOuterStep) {
  slider().S().UserControl_MouseDown(1, 0, 5, 10);
  Cursor(73);  // 6
  host.Post([&] {
    Cursor(93);  // 8
    slider().S().UserControl_MouseMove(1, 0, 5, 10);
  });
  slider().S().UserControl_MouseMove(1, 0, 5, 10);
  slider().S().UserControl_MouseUp(1, 0, 5, 10);
  EXPECT_EQ(slider().Value(), 8);
  EXPECT_FALSE(IsTrue(state().SuppressDraw));
  EXPECT_EQ(tooltip::Existing(), nullptr);
}

TEST(ToolTipWindow, SizedToItsTextFramedAndDrawnAtTwoTwo) {
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  struct Case {
    Single value;
    const char* text;
  };
  for (const Case& c :
       {Case{7, "7"}, Case{-25, "-25"}, Case{1234567, "1234567"}, Case{12345678, "1.234568E+07"}}) {
    tooltip::frmToolTip& tip = tooltip::Open();
    tip.SetValue(c.value);
    EXPECT_EQ(tip.Text(), c.text);
    const host::Surface& s = tip.Window().GetSurface();
    const Long w = host.ToolFont().TextWidth(c.text) + 4, h = host.ToolFont().TextHeight() + 4;
    EXPECT_EQ(s.ScaleWidth(), w) << c.text;
    EXPECT_EQ(s.ScaleHeight(), h) << c.text;
    // The frame along the outermost pixels, one blank pixel inside it, the text from (2, 2).
    for (Long x = 0; x < w; ++x) {
      EXPECT_EQ(s.Pixel(x, 0), RGB(0, 0, 0));
      EXPECT_EQ(s.Pixel(x, h - 1), RGB(0, 0, 0));
      EXPECT_EQ(s.Pixel(x, 1), x == 0 || x == w - 1 ? RGB(0, 0, 0) : RGB(255, 255, 225));
    }
    Long inked = 0;
    for (Long y = 2; y < h - 2; ++y) {
      for (Long x = 2; x < w - 2; ++x) inked += s.Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
    }
    EXPECT_GT(inked, 0) << c.text;
    tooltip::Close();
  }
}

TEST(ToolTipWindow, WritesTheUsersDecimalSeparator) {
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  struct Case {
    const char* separator;  // nothing: the environment variable, then the process's locale
    const char* environment;
    Single value;
    const char* text;
  };
  for (const Case& c :
       {Case{",", nullptr, 12345678, "1,234568E+07"},
        Case{",", nullptr, -12345678, "-1,234568E+07"}, Case{",", nullptr, 10000000, "1E+07"},
        Case{",", nullptr, 1234567, "1234567"},
        Case{nullptr, "\xd9\xab", 12345678,
             "1\xd9\xab"
             "234568E+07"},
        Case{nullptr, nullptr, 12345678, "1.234568E+07"}}) {
    if (c.separator != nullptr) {
      host.SetDecimalSeparator(c.separator);
    } else {
      host.SetDecimalSeparator(std::nullopt);
    }
    // An empty variable counts as none.
    testing::ScopedEnv env("MOVARIX_DECIMAL_SEPARATOR",
                           c.environment != nullptr ? c.environment : "");
    tooltip::frmToolTip& tip = tooltip::Open();
    tip.SetValue(c.value);
    EXPECT_EQ(tip.Text(), c.text);
    tooltip::Close();
  }
}

}  // namespace
}  // namespace movarix
