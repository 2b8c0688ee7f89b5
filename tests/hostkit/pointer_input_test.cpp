// One window's raw pointer input and the notifications its control hears: the click rule, the
// press ended by a lost capture or by disabling the window, and the hover's last move.
#include "movarix/hostkit/pointer_input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace movarix::hostkit {
namespace {

struct Recorder : host::ControlNotifications {
  std::vector<std::string> log;
  void Add(const char* what, Integer b, Integer s, Single x, Single y) {
    std::ostringstream o;
    o << what << ' ' << b << ' ' << s << ' ' << x << ' ' << y;
    log.push_back(o.str());
  }
  void UserControl_MouseDown(Integer b, Integer s, Single x, Single y) override {
    Add("down", b, s, x, y);
  }
  void UserControl_MouseMove(Integer b, Integer s, Single x, Single y) override {
    Add("move", b, s, x, y);
  }
  void UserControl_MouseUp(Integer b, Integer s, Single x, Single y) override {
    Add("up", b, s, x, y);
  }
  void UserControl_Click() override { log.push_back("click"); }
  void UserControl_EnterFocus() override { log.push_back("focus in"); }
  void UserControl_ExitFocus() override { log.push_back("focus out"); }
};

class PointerInputTest : public ::testing::Test {
 protected:
  PointerInputTest() {
    window.SetSize(20, 10);
    input.Attach(&control);
    input.pressEnded = [this] { control.log.push_back("press ended"); };
  }
  host::Surface window;
  PointerInput input{window};
  Recorder control;
};

PointerEvent At(Single x, Single y, Integer button = 1, Integer buttons = 0, Integer shift = 0) {
  return {button, buttons, shift, x, y};
}

// A release inside the window that took the press is a click, wherever the pointer went between;
// a release outside it, one that leaves a button held, or one without a press is none.
TEST_F(PointerInputTest, AClickIsAReleaseInsideTheWindowThatTookThePress) {
  struct Case {
    const char* name;
    bool press;
    PointerEvent release;
    bool click;
  };
  const Case cases[] = {
      {"inside", true, At(5, 5), true},
      {"at the last pixel", true, At(19, 9), true},
      {"one beyond the right edge", true, At(20, 5), false},
      {"above", true, At(5, -1), false},
      {"a button still held", true, At(5, 5, 2, 1), false},
      {"no press", false, At(5, 5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control.log.clear();
    if (c.press) {
      input.Press(At(1, 1, c.release.button, c.release.button | c.release.buttons));
      input.Move(At(50, 50, c.release.button | c.release.buttons, 0));
    }
    input.Release(c.release);
    const bool clicked = !control.log.empty() && control.log.back() == "click";
    EXPECT_EQ(clicked, c.click);
    EXPECT_EQ(input.Pressed(), c.press && c.release.buttons != 0);
    input.Release(At(5, 5));  // ends what is held
  }
}

// The capture taken away mid-press ends the press as a release outside the window (where the
// pointer was last seen when that lies outside, else just outside the corner); no click, and
// the real release, which comes later somewhere, reaches the control no more.
TEST_F(PointerInputTest, ALostCaptureEndsThePressAsAReleaseOutside) {
  struct Case {
    const char* name;
    Single lastX, lastY;
    const char* up;
  };
  const Case cases[] = {
      {"last seen outside", 42, 3, "up 1 4 42 3"},
      {"last seen inside", 7, 3, "up 1 4 -1 -1"},
      {"last seen on the inclusive edge", 20, 10, "up 1 4 -1 -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control.log.clear();
    input.Press(At(5, 5, 1, 1, 4));
    input.Move(At(c.lastX, c.lastY, 1, 1, 4));
    input.CaptureLost();
    EXPECT_FALSE(input.Pressed());
    input.Release(At(5, 5, 1, 0, 4));
    input.CaptureLost();  // nothing pressed: nothing happens
    const std::vector<std::string> expected = {
        "down 1 4 5 5",
        "move 1 4 " + std::to_string(int(c.lastX)) + " " + std::to_string(int(c.lastY)),
        "press ended", c.up};
    EXPECT_EQ(control.log, expected);
  }
  // The next press is a press again.
  control.log.clear();
  input.Press(At(5, 5));
  input.Release(At(5, 5));
  EXPECT_EQ(control.log,
            (std::vector<std::string>{"down 1 0 5 5", "press ended", "up 1 0 5 5", "click"}));
}

// After a lost capture the buttons it took away had their MouseUp: their releases give none
// again, and the moves show them up; once they are up, wherever that was seen, the window is
// as before: a release without a press is heard, and a new press ends as any press does.
TEST_F(PointerInputTest, AfterALostCaptureEachButtonHasOneMouseUpAndNothingStaysStuck) {
  enum Kind { kPress, kMove, kRelease, kLose };
  struct Step {
    Kind kind;
    PointerEvent e;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;  // after a press of the left button at (5, 5) and the lost capture
    std::vector<std::string> log;
    bool pressed;
  };
  const Case cases[] = {
      {"the left button released over the window", {{kRelease, At(5, 5, 1, 0)}}, {}, false},
      {"moves while it is still held", {{kMove, At(6, 5, 0, 1)}}, {"move 0 0 6 5"}, false},
      {"released out of sight, then a right release without a press",
       {{kMove, At(6, 5, 0, 0)}, {kRelease, At(6, 5, 2, 0)}},
       {"move 0 0 6 5", "up 2 0 6 5"},
       false},
      {"released in sight, then a right release without a press",
       {{kRelease, At(5, 5, 1, 0)}, {kRelease, At(6, 5, 2, 0)}},
       {"up 2 0 6 5"},
       false},
      {"a right press while the left is still held, the left released first",
       {{kPress, At(6, 5, 2, 3)}, {kRelease, At(6, 5, 1, 2)}, {kRelease, At(6, 5, 2, 0)}},
       {"down 2 0 6 5", "press ended", "up 2 0 6 5", "click"},
       false},
      {"a right press while the left is still held, the right released first",
       {{kPress, At(6, 5, 2, 3)}, {kRelease, At(6, 5, 2, 1)}, {kRelease, At(6, 5, 1, 0)}},
       {"down 2 0 6 5", "press ended", "up 2 0 6 5", "click"},
       false},
      {"the left pressed again once up",
       {{kRelease, At(5, 5, 1, 0)}, {kPress, At(6, 5, 1, 1)}, {kMove, At(7, 5, 0, 1)}},
       {"down 1 0 6 5", "move 1 0 7 5"},
       true},
      {"a right press, lost too, with both held",
       {{kPress, At(6, 5, 2, 3)},
        {kLose, {}},
        {kRelease, At(6, 5, 2, 1)},
        {kRelease, At(6, 5, 1, 0)}},
       {"down 2 0 6 5", "press ended", "up 2 0 -1 -1"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.Press(At(5, 5, 1, 1));
    input.CaptureLost();
    control.log.clear();
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case kPress: input.Press(s.e); break;
        case kMove: input.Move(s.e); break;
        case kRelease: input.Release(s.e); break;
        case kLose: input.CaptureLost(); break;
      }
    }
    EXPECT_EQ(control.log, c.log);
    EXPECT_EQ(input.Pressed(), c.pressed);
    // Every button up, seen in a move: the next case starts from a plain window.
    input.Release(At(5, 5, 1, 0));
    input.Move(At(5, 5, 0, 0));
  }
}

// Two buttons held when the capture goes: one MouseUp, for the press; neither release adds one.
TEST_F(PointerInputTest, ALostCaptureWithTwoButtonsHeldGivesOneMouseUp) {
  input.Press(At(5, 5, 1, 1));
  input.Press(At(5, 5, 2, 3));
  input.CaptureLost();
  input.Release(At(5, 5, 2, 1));
  input.Release(At(5, 5, 1, 0));
  EXPECT_EQ(control.log, (std::vector<std::string>{"down 1 0 5 5", "down 2 0 5 5", "press ended",
                                                   "up 1 0 -1 -1"}));
  EXPECT_FALSE(input.Pressed());
}

TEST_F(PointerInputTest, DisablingTheWindowDuringAPressEndsIt) {
  input.Press(At(5, 5));
  input.EnabledChanged(true);
  EXPECT_TRUE(input.Pressed());
  input.EnabledChanged(false);
  EXPECT_FALSE(input.Pressed());
  EXPECT_EQ(control.log, (std::vector<std::string>{"down 1 0 5 5", "press ended", "up 1 0 -1 -1"}));
}

// Where the platform stops sending moves, leaving gives the hover its last move outside; while
// a press holds the window, or after a move outside, it gives nothing.
TEST_F(PointerInputTest, LeavingGivesTheLastMoveOnlyWhenTheHoverNeedsIt) {
  input.Enter(At(3, 3, 0));
  input.Leave(At(-2, 3, 0));
  EXPECT_EQ(control.log, (std::vector<std::string>{"move 0 0 -2 3"}));
  control.log.clear();
  input.Leave(At(-4, 3, 0));  // it was outside already
  input.Press(At(3, 3));
  input.Leave(At(-4, 3, 1, 1));
  input.FocusIn();
  input.FocusOut();
  EXPECT_EQ(control.log, (std::vector<std::string>{"down 1 0 3 3", "focus in", "focus out"}));
}

}  // namespace
}  // namespace movarix::hostkit
