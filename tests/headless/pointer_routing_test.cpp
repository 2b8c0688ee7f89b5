// The headless host's pointer as a user moves it: routed to the thumb's visible pixels and the
// slider's surface, held by the window pressed, and a drag whose capture another window takes.
#include <gtest/gtest.h>

#include <string>

#include "movarix/hostkit/pointer_router.h"
#include "support/slider_fixture.h"

namespace movarix::testing {
namespace {

class PointerRouting : public SliderTest {
 protected:
  PointerRouting() {
    site().ResizePixels(226, 41);  // 20 pixels a step for 0..10
    slider().SetValue(2);
    TakeEvents();
  }
  // A point on one of the thumb's visible pixels, in the slider's pixels.
  host::Point OnThumb() {
    const Long x = static_cast<Long>(thumbSite().Left()), y = static_cast<Long>(thumbSite().Top());
    return {x + thumbSite().UserSurface().ScaleWidth() / 2,
            y + thumbSite().UserSurface().ScaleHeight() / 2};
  }
  // A point on one of the thumb's key pixels (inside its rectangle, not shown).
  std::optional<host::Point> OnThumbKeyPixel() {
    const host::Surface& s = thumbSite().UserSurface();
    for (Long y = 0; y < s.ScaleHeight(); ++y) {
      for (Long x = 0; x < s.ScaleWidth(); ++x) {
        if (!hostkit::ThumbShowsPixel(s, x, y)) {
          return host::Point{static_cast<Long>(thumbSite().Left()) + x,
                             static_cast<Long>(thumbSite().Top()) + y};
        }
      }
    }
    return std::nullopt;
  }
  void Down(host::Point p) { form->PointerDown(1, 0, Single(p.x), Single(p.y)); }
  void Move(host::Point p, Integer buttons = 1) {
    form->PointerMove(buttons, 0, Single(p.x), Single(p.y));
  }
  void Up(host::Point p) { form->PointerUp(1, 0, 0, Single(p.x), Single(p.y)); }
};

TEST_F(PointerRouting, AThumbDragIsRoutedToTheThumbAndAReleaseOnItIsItsClick) {
  const host::Point on = OnThumb();
  Move(on, 0);  // hover: the thumb takes the capture
  EXPECT_EQ(slider().S().PicID(), model::kPictureHover);
  TakeEvents();
  Down(on);
  EXPECT_EQ(state().PointerState, model::kPointerThumbDown);
  ASSERT_NE(tooltip::Existing(), nullptr);
  Move({13 + 5 * 20, 200});  // far below: the press holds the thumb
  EXPECT_EQ(slider().Value(), 5);
  Move({13 + 4 * 20, 20});
  Up(OnThumb());
  EXPECT_EQ(tooltip::Existing(), nullptr);
  EXPECT_EQ(slider().Value(), 4);
  EXPECT_EQ(TakeEvents(),
            (std::vector<std::string>{"MouseDown", "ValueChanged", "MouseMove", "ValueChanged",
                                      "MouseMove", "MouseUp", "Click"}));
}

// The thumb's key pixels belong to the slider beneath: a press there is a track press.
TEST_F(PointerRouting, TheThumbsKeyPixelsAreTheSliders) {
  const std::optional<host::Point> key = OnThumbKeyPixel();
  ASSERT_TRUE(key.has_value());
  Down(*key);
  EXPECT_EQ(state().PointerState, model::kPointerDown);
  EXPECT_EQ(tooltip::Existing(), nullptr);
  Up(*key);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MouseDown", "MouseUp", "Click"}));
}

// A press the host ends, by another window taking the capture mid-drag or by disabling the
// slider: the control gets what a release outside gives (the tooltip closed, ValueChanged in
// the static mode, MouseUp) at once, and the user's release that follows gives nothing more.
// The capture stays with the window that took it; a slider enabled again takes a press.
TEST_F(PointerRouting, APressTheHostEndsEndsLikeAReleaseOutside) {
  struct Press {
    const char* name;
    cRaiseValueChanged mode;
    bool onThumb;
    std::vector<std::string> atEnd;
  };
  const Press presses[] = {
      {"thumb, static", cStaticValueChanged, true, {"ValueChanged", "MouseUp"}},
      {"thumb, dynamic", cDynamicValueChanged, true, {"MouseUp"}},
      {"track", cStaticValueChanged, false, {"MouseUp"}},
  };
  for (const bool byDisabling : {false, true}) {
    for (const Press& c : presses) {
      SCOPED_TRACE(std::string(c.name) + (byDisabling ? ", disabled" : ", capture taken"));
      slider().SetRaiseValueChanged(c.mode);
      slider().SetValue(2);
      const host::Point at = c.onThumb ? OnThumb() : host::Point{200, 20};
      Move(at, 0);
      Down(at);
      Move({13 + 6 * 20, 20});
      TakeEvents();
      host::WindowHandle taker = 0;
      if (byDisabling) {
        slider().SetEnabled(kFalse);
      } else {
        taker = host.CreateForm(0, 0, 50, 50);
        form->TakeCapture(taker);
      }
      EXPECT_EQ(TakeEvents(), c.atEnd);
      EXPECT_EQ(tooltip::Existing(), nullptr);
      EXPECT_EQ(state().PointerState, "");
      EXPECT_EQ(slider().S().PicID(),
                byDisabling ? model::kPictureDisabled : model::kPictureNormal);
      EXPECT_EQ(host.GetScreen().capture, taker);  // the thumb does not take it back
      Up({13 + 6 * 20, 20});
      EXPECT_EQ(TakeEvents(), std::vector<std::string>{});
      host.GetScreen().capture = 0;
      if (byDisabling) {
        slider().SetEnabled(kTrue);
        Down({200, 20});
        EXPECT_EQ(state().PointerState, model::kPointerDown);
        Up({200, 20});
        EXPECT_EQ(state().PointerState, "");
      }
      Move({400, 400}, 0);
      TakeEvents();
    }
  }
}

// While a button is held, a press of another goes to the window that took the first press,
// wherever the pointer is: the thumb's press is not turned into a track press, nor the
// other way round. (No hover first: neither window holds the capture.)
TEST_F(PointerRouting, ASecondButtonGoesToTheWindowThatTookTheFirstPress) {
  struct Case {
    const char* name;
    bool thumbFirst;
    Long value;  // after both presses
    std::string_view pointerState;
  };
  const Case cases[] = {
      {"thumb first, then over the track", true, 2, model::kPointerThumbDown},
      {"track first, then over the thumb", false, 7, model::kPointerDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slider().SetValue(2);
    ASSERT_EQ(host.GetScreen().capture, 0);
    const host::Point track{200, 20};
    const host::Point first = c.thumbFirst ? OnThumb() : track;
    Down(first);
    const host::Point second = c.thumbFirst ? track : OnThumb();
    form->PointerDown(2, 0, Single(second.x), Single(second.y));
    EXPECT_EQ(slider().Value(), c.value);
    EXPECT_EQ(state().PointerState, c.pointerState);
    form->PointerUp(2, 1, 0, Single(second.x), Single(second.y));
    form->PointerUp(1, 0, 0, Single(second.x), Single(second.y));
    EXPECT_EQ(state().PointerState, "");
    EXPECT_EQ(tooltip::Existing(), nullptr);
    host.GetScreen().capture = 0;
    Move({400, 400}, 0);
    TakeEvents();
  }
}

TEST_F(PointerRouting, ADisabledSliderTakesNoPointerAndEndsThePressItHeld) {
  const host::Point on = OnThumb();
  Move(on, 0);
  Down(on);
  ASSERT_NE(tooltip::Existing(), nullptr);
  TakeEvents();
  slider().SetEnabled(kFalse);
  Move({13 + 6 * 20, 20});
  EXPECT_EQ(tooltip::Existing(), nullptr);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MouseUp"}));
  EXPECT_EQ(state().PointerState, "");
}

}  // namespace
}  // namespace movarix::testing
