#include "movarix/hostkit/layout.h"

#include <gtest/gtest.h>

#include "movarix/headless/slider_form.h"

namespace movarix::hostkit {
namespace {

TEST(LayoutMinimum, ABoxTooShortGivesTheShortestLengthAlongTheOrientationOnly) {
  struct Case {
    PixelSize box;
    cOrientation orientation;
    PixelSize size;
  } cases[] = {
      {{0, 0}, cHorizontal, {21, 0}},      {{15, 41}, cHorizontal, {21, 41}},
      {{300, 10}, cHorizontal, {300, 10}}, {{41, 20}, cVertical, {41, 21}},
      {{-5, -5}, cVertical, {-5, 21}},     {{10, 300}, cVertical, {10, 300}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LaidOutSize(c.box, c.orientation), c.size);
  }
}

TEST(LayoutMinimum, TheShortestLengthIsOneTheDrawingPassAccepts) {
  headless::HeadlessHost host;
  for (int length : {kSmallestLength, kSmallestLength - 1}) {
    headless::SliderForm form(host);
    form.Site().ResizePixels(length, kThickness);
    form.Slider().SetMax(10);
    EXPECT_EQ(host.MessageBoxes().empty(), length == kSmallestLength) << length;
  }
}

}  // namespace
}  // namespace movarix::hostkit
