// A host setting a new slider up with its drawing held back: no pass until it resumes, then one,
// with the pixels, thumb, notices, events and reports of the same setup drawn as it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "movarix/control/dispatch.h"
#include "support/case_name.h"
#include "support/slider_fixture.h"

namespace movarix {
namespace {

using Timeline = std::vector<std::string>;

// A host's setup of a new slider: properties through the dispatch, then the size.
struct HostSetup {
  headless::SliderForm& form;
  void Set(const char* name, const Variant& v) {
    ASSERT_EQ(control::SetProperty(form.Slider(), name, v), control::AssignResult::kDone) << name;
  }
  void Resize(Long width, Long height) { form.Site().ResizePixels(width, height); }
};

struct HoldCase {
  const char* name;
  std::function<void(HostSetup&)> setUp;
};

// The same fixture twice: `form` set up as it goes, `held` with its drawing held back.
class HeldDrawing : public testing::SliderTest, public ::testing::WithParamInterface<HoldCase> {};

Timeline WithoutPasses(Timeline t) {
  t.erase(std::remove(t.begin(), t.end(), "draw"), t.end());
  return t;
}

// The host's reports as the setup drawn as it goes makes them: those outside the drawing
// passes, and those from the last pass's first one on.
struct Reports {
  const headless::HeadlessHost& host;
  std::size_t seen = 0;
  std::vector<std::string> outside, fromLastPass;
  // Moves the reports not yet seen into `into`.
  void Take(std::vector<std::string>& into) {
    for (; seen < host.MessageBoxes().size(); ++seen)
      into.push_back(host.MessageBoxes()[seen].text);
  }
};

// The texts of the host's reports from the `from`th on.
std::vector<std::string> Texts(const headless::HeadlessHost& h, std::size_t from = 0) {
  std::vector<std::string> texts;
  for (std::size_t i = from; i < h.MessageBoxes().size(); ++i)
    texts.push_back(h.MessageBoxes()[i].text);
  return texts;
}

TEST_P(HeldDrawing, DrawsOnceAtTheEndWhatTheSetupDrawsAsItGoes) {
  const HoldCase& c = GetParam();
  // Drawn as it goes.
  StartTimeline();
  Reports reports{host, 0, {}, {}};
  site().onPassBegins = [&, begins = site().onPassBegins] {
    begins();
    reports.Take(reports.outside);
    reports.fromLastPass.clear();
  };
  site().onPassEnded = [&, ended = site().onPassEnded] {
    ended();
    reports.Take(reports.fromLastPass);
  };
  HostSetup direct{*form};
  c.setUp(direct);
  // The reports after the last pass (the thumb's placement that follows it) count twice: a
  // held setup makes them while held, and again after its one pass.
  const std::size_t tail = reports.seen;
  reports.Take(reports.outside);
  reports.seen = tail;
  reports.Take(reports.fromLastPass);
  const Timeline drawn = timeline;
  const headless::RgbaImage drawnImage = form->Render();
  const Single drawnLeft = thumbSite().Left(), drawnTop = thumbSite().Top();
  const Long drawnValue = slider().Value();

  // Held back: the same setup on a new slider.
  form.reset();
  host.ClearMessageBoxes();
  form = std::make_unique<headless::SliderForm>(host);
  slider().HoldDrawing();
  StartTimeline();
  HostSetup held{*form};
  c.setUp(held);
  EXPECT_EQ(std::count(timeline.begin(), timeline.end(), "draw"), 0);
  EXPECT_EQ(timeline, WithoutPasses(drawn));  // the notices and events, in their order
  EXPECT_EQ(Texts(host), reports.outside);    // the failures outside the passes
  const std::size_t beforeResuming = host.MessageBoxes().size();
  slider().ResumeDrawing();
  EXPECT_EQ(std::count(timeline.begin(), timeline.end(), "draw"), 1);
  // The one pass fails as the last pass did, and so does the thumb's placement after it.
  EXPECT_EQ(Texts(host, beforeResuming), reports.fromLastPass);
  const headless::RgbaImage image = form->Render();
  EXPECT_EQ(image.width, drawnImage.width);
  EXPECT_EQ(image.height, drawnImage.height);
  EXPECT_TRUE(image.rgba == drawnImage.rgba);
  EXPECT_EQ(thumbSite().Left(), drawnLeft);
  EXPECT_EQ(thumbSite().Top(), drawnTop);
  EXPECT_EQ(slider().Value(), drawnValue);
}

INSTANTIATE_TEST_SUITE_P(
    Tavrin, HeldDrawing,
    ::testing::Values(
        HoldCase{"attributes_of_a_page",
                 [](HostSetup& s) {
                   s.Set("Max", Variant::FromLong(100));
                   s.Set("Value", Variant::FromLong(40));
                   s.Resize(200, 41);
                 }},
        HoldCase{"every_look",
                 [](HostSetup& s) {
                   s.Set("Min", Variant::FromLong(-20));
                   s.Set("Max", Variant::FromLong(20));
                   s.Set("TickStyle", Variant::FromLong(2));
                   s.Set("TickFrequency", Variant::FromLong(5));
                   s.Set("Value", Variant::FromLong(7));
                   s.Set("BackColor", Variant::FromLong(0x336699));
                   s.Set("ColorStyle", Variant::FromLong(2));
                   s.Set("SelectRange", Variant::FromBool(true));
                   s.Set("SelStart", Variant::FromLong(-5));
                   s.Set("SelLength", Variant::FromLong(9));
                   s.Set("BackStyle", Variant::FromLong(0));
                   s.Set("Enabled", Variant::FromBool(false));
                   s.Resize(260, 60);
                 }},
        HoldCase{"turned_upright",
                 [](HostSetup& s) {
                   s.Set("Max", Variant::FromLong(50));
                   s.Set("Value", Variant::FromLong(30));
                   s.Set("Orientation", Variant::FromLong(1));
                   s.Resize(41, 180);
                 }},
        // The number of value positions overflows a Long: every pass and placement fails.
        HoldCase{"a_failing_pass",
                 [](HostSetup& s) {
                   s.Set("Min", Variant::FromLong(-2147483647 - 1));
                   s.Set("Value", Variant::FromLong(3));
                   s.Resize(150, 41);
                 }}),
    testing::CaseName());

using HoldingBack = testing::SliderTest;

TEST_F(HoldingBack, HeldDrawingMakesNoPassUntilItResumes) {
  slider().HoldDrawing();
  StartTimeline();
  slider().SetMax(60);
  slider().SetTickStyle(1);
  site().ResizePixels(300, 41);
  EXPECT_EQ(std::count(timeline.begin(), timeline.end(), "draw"), 0);
  slider().ResumeDrawing();
  EXPECT_EQ(std::count(timeline.begin(), timeline.end(), "draw"), 1);
  slider().SetMax(70);  // drawn as it goes again
  EXPECT_EQ(std::count(timeline.begin(), timeline.end(), "draw"), 2);
}

}  // namespace
}  // namespace movarix
