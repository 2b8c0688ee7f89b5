#include "movarix/thumb/slide_control.h"

#include <gtest/gtest.h>

#include "movarix/errors/error_object.h"
#include "movarix/headless/headless_host.h"
#include "movarix/thumb/images.h"

namespace movarix::thumb {
namespace {

// Records the thumb's events as "Name X y [Down]".
struct Recorder : SlideControlEvents {
  std::vector<std::string> events;
  static std::string Pos(Single x, Single y) {
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
  }
  void S_Click() override { events.push_back("Click"); }
  void S_MouseDown(Integer&, Integer&, Single& x, Single& y) override {
    events.push_back("MouseDown " + Pos(x, y));
  }
  void S_MouseOver(Integer&, Integer&, Single& x, Single& y, Boolean& down) override {
    events.push_back("MouseOver " + Pos(x, y) + (down ? " Down" : ""));
  }
  void S_MouseUp(Integer&, Integer&, Single& x, Single& y) override {
    events.push_back("MouseUp " + Pos(x, y));
  }
  void S_MouseOut(Integer&, Integer&, Single& x, Single& y, Boolean& down) override {
    events.push_back("MouseOut " + Pos(x, y) + (down ? " Down" : ""));
  }
  void S_MouseMove(Integer&, Integer&, Single& x, Single& y) override {
    events.push_back("MouseMove " + Pos(x, y));
  }
  void S_KeyDown(Integer& key, Integer&) override {
    events.push_back("KeyDown " + std::to_string(key));
  }
  void S_KeyUp(Integer& key, Integer&) override {
    events.push_back("KeyUp " + std::to_string(key));
  }
};

class Thumb : public ::testing::Test {
 protected:
  Thumb() {
    thumbSite.Attach(&thumb);
    thumb.UserControl_InitProperties();
  }
  ~Thumb() override {
    thumbSite.Attach(nullptr);
    Error().SetSilentError(kFalse);
  }
  std::pair<Long, Long> Size() {
    return {thumbSite.UserSurface().ScaleWidth(), thumbSite.UserSurface().ScaleHeight()};
  }
  bool Shows(Long entry) {
    return thumbSite.UserSurface().BackgroundPicture().SamePixels(*ThumbImage(entry));
  }
  std::vector<std::string> Take() { return std::exchange(recorder.events, {}); }

  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  headless::WindowHandle form = host.CreateForm(0, 0, 300, 300);
  std::unique_ptr<headless::HeadlessSite> slider = host.CreateControlSite(form, 1785, 615);
  host::ChildSite& thumbSite = slider->CreateChild("S");
  Recorder recorder;
  errors::CallDepth calls;
  SlideControl thumb{thumbSite, recorder, calls};
};

TEST_F(Thumb, ANewThumbShowsEntryOne) {
  EXPECT_TRUE(Shows(1));
  EXPECT_EQ(thumb.ShownEntry(), 1);
  EXPECT_EQ(Size(), (std::pair<Long, Long>{11, 21}));
}

TEST_F(Thumb, TheIndexRulePicksThePicture) {
  struct Case {
    Long cc, o, tick, picID, entry;
    std::pair<Long, Long> size;
  };
  for (const Case& c : {Case{1, 1, 1, 2, 70, {21, 11}}, Case{1, 5, 1, 2, 70, {21, 11}},
                        Case{0, 0, 3, 1, 13, {11, 21}}, Case{2, 0, 2, 4, 44, {11, 22}},
                        Case{0, 0, 0, 5, 5, {11, 21}}, Case{0, 1, 2, 3, 59, {22, 11}}}) {
    thumb.Setcc(c.cc);
    thumb.SetO(c.o);
    thumb.SetTick(c.tick);
    thumb.SetPicID(c.picID);
    EXPECT_EQ(thumb.ShownEntry(), c.entry);
    EXPECT_TRUE(Shows(c.entry)) << c.entry;
    EXPECT_EQ(Size(), c.size) << c.entry;
  }
  EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(Thumb, ColourGroupThreeShowsTheVerticalPicturesAtTheHorizontalSize) {
  thumb.Setcc(3);
  EXPECT_EQ(thumb.ShownEntry(), 49);
  EXPECT_EQ(Size(), (std::pair<Long, Long>{11, 21}));
}

TEST_F(Thumb, PicIDZeroKeepsThePictureAndReadsAsOne) {
  thumb.SetPicID(2);
  thumb.SetPicID(0);  // index 0 names no entry: entry 2 stays
  EXPECT_TRUE(Shows(2));
  EXPECT_EQ(thumb.PicID(), 1);
  EXPECT_EQ(Size(), (std::pair<Long, Long>{11, 21}));
  EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(Thumb, PicIDBeyondTheTableKeepsThePictureAndReportsTheSizing) {
  thumb.SetPicID(100);
  EXPECT_TRUE(Shows(1));
  EXPECT_EQ(thumb.PicID(), 100);
  ASSERT_EQ(host.MessageBoxes().size(), 1u);
  EXPECT_NE(host.MessageBoxes()[0].text.find("Module: Benutzersteuerelement SlideControl\r\n"
                                             "Line/Procedure: 10/UserControl_Resize"),
            std::string::npos);
  EXPECT_NE(host.MessageBoxes()[0].text.find("Error no.: 9\r\n"), std::string::npos);
}

TEST_F(Thumb, ASizeGivenByTheHostIsReplaced) {
  thumbSite.SetWidth(600);
  EXPECT_EQ(Size(), (std::pair<Long, Long>{11, 21}));
}

TEST_F(Thumb, TheFourKeysAreSavedAndLoaded) {
  host::MemoryPropertyBag bag;
  thumb.UserControl_WriteProperties(bag);
  EXPECT_TRUE(bag.Empty());  // all defaults
  thumb.Setcc(2);
  thumb.SetO(1);
  thumb.SetPicID(0);  // saved as 1
  thumb.UserControl_WriteProperties(bag);
  EXPECT_EQ(bag.Entries().size(), 2u);
  EXPECT_EQ(*bag.Find("cc"), Variant::FromLong(2));
  EXPECT_EQ(bag.Find("PicID"), nullptr);

  host::MemoryPropertyBag loaded;
  loaded.Set("PicID", Variant::FromLong(4));
  loaded.Set("Tick", Variant::FromDouble(1.5));  // rounds to 2
  thumb.UserControl_ReadProperties(loaded);
  EXPECT_EQ(thumb.PicID(), 4);
  EXPECT_EQ(thumb.Tick(), 2);
  EXPECT_EQ(thumb.O(), 0);
  EXPECT_EQ(thumb.cc(), 0);
  EXPECT_EQ(thumb.ShownEntry(), 12);
}

// Every key the thumb keeps comes back: a thumb loaded from what another saved has each
// property it had, one changed at a time (and only that key is written) and all at once. The
// keys are named here on their own, so a key saved but not read, read but not saved, or kept
// without a case here fails.
TEST_F(Thumb, EveryKeptKeyRoundTrips) {
  struct Key {
    std::string_view name;
    void (*set)(SlideControl&, Long);
    Long (*get)(SlideControl&);
    Long value;  // not the default
  };
  const Key keys[] = {
      {"PicID", [](SlideControl& t, Long v) { t.SetPicID(v); },
       [](SlideControl& t) { return t.PicID(); }, model::kPicturePressed},
      {"Tick", [](SlideControl& t, Long v) { t.SetTick(v); },
       [](SlideControl& t) { return t.Tick(); }, 2},
      {"O", [](SlideControl& t, Long v) { t.SetO(v); }, [](SlideControl& t) { return t.O(); }, 1},
      {"cc", [](SlideControl& t, Long v) { t.Setcc(v); }, [](SlideControl& t) { return t.cc(); },
       2},
  };
  std::vector<std::string_view> kept;
  for (const SavedKey& k : kSavedKeys) kept.push_back(k.name);
  std::vector<std::string_view> named;
  for (const Key& k : keys) named.push_back(k.name);
  EXPECT_EQ(kept, named);

  host::ChildSite& otherSite = slider->CreateChild("S2");
  Recorder otherEvents;
  SlideControl other{otherSite, otherEvents, calls};
  auto loaded = [&](host::MemoryPropertyBag& bag) {
    other.UserControl_InitProperties();
    other.UserControl_ReadProperties(bag);
  };
  for (const Key& k : keys) {
    SCOPED_TRACE(std::string(k.name));
    thumb.UserControl_InitProperties();
    k.set(thumb, k.value);
    host::MemoryPropertyBag bag;
    thumb.UserControl_WriteProperties(bag);
    ASSERT_EQ(bag.Entries().size(), 1u);
    ASSERT_NE(bag.Find(k.name), nullptr);
    EXPECT_EQ(bag.Find(k.name)->ToLongValue(), k.value);
    loaded(bag);
    for (const Key& each : keys) EXPECT_EQ(each.get(other), each.get(thumb)) << each.name;
    EXPECT_EQ(other.ShownEntry(), thumb.ShownEntry());
  }
  thumb.UserControl_InitProperties();
  for (const Key& k : keys) k.set(thumb, k.value);
  host::MemoryPropertyBag bag;
  thumb.UserControl_WriteProperties(bag);
  EXPECT_EQ(bag.Entries().size(), std::size(keys));
  loaded(bag);
  for (const Key& k : keys) EXPECT_EQ(k.get(other), k.value) << k.name;
  EXPECT_EQ(other.ShownEntry(), thumb.ShownEntry());
}

// Tracking: the rectangle 0 <= X <= W, 0 <= y <= H, both bounds inclusive.
TEST_F(Thumb, EnteringAndLeavingTheInclusiveRectangle) {
  struct Step {
    const char* what;
    Single x, y;
    std::vector<std::string> events;
    bool captured;
  };
  const std::vector<Step> steps = {
      {"move", 11, 5, {"MouseOver 11 5", "MouseMove 11 5"}, true},  // X = W: still inside
      {"move", 3, 5, {"MouseMove 3 5"}, true},
      {"move", 12, 5, {"MouseOut 12 5", "MouseMove 12 5"}, false},  // X = W + 1
      {"move", 5, 21, {"MouseOver 5 21", "MouseMove 5 21"}, true},  // y = H
      {"move", -1, 5, {"MouseOut -1 5", "MouseMove -1 5"}, false},
  };
  for (const Step& s : steps) {
    thumb.UserControl_MouseMove(0, 0, s.x, s.y);
    EXPECT_EQ(Take(), s.events) << s.x << "," << s.y;
    EXPECT_EQ(host.GetScreen().capture == thumbSite.Hwnd(), s.captured) << s.x << "," << s.y;
    EXPECT_EQ(IsTrue(thumb.PointerInside()), s.captured);
  }
}

TEST_F(Thumb, APressDraggedOutAndReleasedOutside) {
  thumb.UserControl_MouseMove(0, 0, 5, 5);
  Take();
  thumb.UserControl_MouseDown(1, 0, 5, 5);
  EXPECT_EQ(Take(), std::vector<std::string>{"MouseDown 5 5"});
  EXPECT_EQ(host.GetScreen().focus, slider->Hwnd());  // the keys go to the slider now
  thumb.UserControl_MouseMove(1, 0, 30, 5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"MouseOut 30 5 Down", "MouseMove 30 5"}));
  EXPECT_EQ(host.GetScreen().capture, thumbSite.Hwnd());  // left alone during the press
  thumb.UserControl_MouseUp(1, 0, 30, 5);
  EXPECT_EQ(Take(), std::vector<std::string>{"MouseUp 30 5"});
  EXPECT_EQ(host.GetScreen().capture, 0);
  EXPECT_FALSE(IsTrue(thumb.PointerInside()));
}

TEST_F(Thumb, APressAndReleaseInsideStaysOver) {
  thumb.UserControl_MouseMove(0, 0, 5, 5);
  thumb.UserControl_MouseDown(1, 0, 5, 5);
  thumb.UserControl_MouseUp(1, 0, 5, 5);
  thumb.UserControl_Click();
  thumb.UserControl_MouseMove(0, 0, 6, 6);
  EXPECT_EQ(Take(), (std::vector<std::string>{"MouseOver 5 5", "MouseMove 5 5", "MouseDown 5 5",
                                              "MouseUp 5 5", "Click", "MouseMove 6 6"}));
  EXPECT_EQ(thumb.HoverState(), "over");
  EXPECT_EQ(host.GetScreen().capture, thumbSite.Hwnd());
}

TEST_F(Thumb, TheFirstMoveOutsideOfANewThumbIsAMouseOut) {
  thumb.UserControl_MouseMove(0, 0, 50, 50);
  EXPECT_EQ(Take(), (std::vector<std::string>{"MouseOut 50 50", "MouseMove 50 50"}));
}

TEST_F(Thumb, KeysArePassedOn) {
  Integer key = 39, shift = 0;
  thumb.UserControl_KeyDown(key, shift);
  thumb.UserControl_KeyUp(key, shift);
  EXPECT_EQ(Take(), (std::vector<std::string>{"KeyDown 39", "KeyUp 39"}));
}

}  // namespace
}  // namespace movarix::thumb
