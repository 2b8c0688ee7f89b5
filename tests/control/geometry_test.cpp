#include <gtest/gtest.h>

#include <limits>

#include "movarix/control/layout.h"
#include "movarix/render/geometry.h"
#include "support/slider_fixture.h"

namespace movarix {
namespace {

using Geometry = testing::SliderTest;

TEST_F(Geometry, ThumbCentreRunsFromThirteenPixelsAfterTheStartToThirteenBeforeTheEnd) {
  site().ResizePixels(126, 41);  // inner width 126: (126 - 26) / 10 = 10 pixels a step
  EXPECT_EQ(slider().GetIWidth(), 10.0f);
  struct Case {
    Long min, max, value;
    Single left;  // 7.5 + 10 (value - min), shown at the pixel halves to even give
  };
  for (const Case& c : {Case{0, 10, 0, 8}, Case{0, 10, 10, 108}, Case{0, 10, 3, 38},
                        Case{-5, 5, -5, 8}, Case{5, 5, 5, 8}}) {
    slider().SetMin(c.min);
    slider().SetMax(c.max);
    slider().SetValue(c.value);
    EXPECT_EQ(thumbSite().Left(), c.left) << c.min << ".." << c.max << " at " << c.value;
  }
}

TEST_F(Geometry, OnePositionMeansOnePixelAStep) {
  slider().SetMin(5);
  slider().SetMax(5);
  EXPECT_EQ(slider().GetITicks(), 1);
  EXPECT_EQ(slider().GetIWidth(), 1.0f);
  EXPECT_EQ(slider().GetIHeight(), 1.0f);
}

TEST_F(Geometry, AValueOutsideTheRangePlacesTheThumbOutsideTheTrack) {
  site().ResizePixels(126, 41);
  slider().SetValue(10);
  slider().SetMax(5);  // Value stays 10, beyond Max
  EXPECT_EQ(slider().Value(), 10);
  EXPECT_EQ(thumbSite().Left(), 208);  // 7.5 + 10 * 20: 100 / 5 = 20 pixels a step
}

TEST_F(Geometry, ResizeSnapsTheThicknessToFortyOnePixels) {
  struct Case {
    Long orientation, width, height, snappedWidth, snappedHeight;
  };
  for (const Case& c : {Case{0, 200, 80, 200, 41}, Case{0, 150, 20, 150, 41},
                        Case{1, 90, 300, 41, 300}, Case{1, 10, 120, 41, 120}}) {
    slider().SetOrientation(c.orientation);
    site().ResizePixels(c.width, c.height);
    EXPECT_EQ(site().UserSurface().ScaleWidth(), c.snappedWidth);
    EXPECT_EQ(site().UserSurface().ScaleHeight(), c.snappedHeight);
  }
}

TEST_F(Geometry, ANewControlIsOneHundredNineteenByFortyOne) {
  EXPECT_EQ(site().UserSurface().ScaleWidth(), 119);
  EXPECT_EQ(site().UserSurface().ScaleHeight(), 41);
  EXPECT_EQ(thumbSite().Top(), 2.0f);
}

TEST_F(Geometry, AnOverflowingTickCountIsReportedAndCountsZero) {
  EXPECT_EQ(render::GetITicks(std::numeric_limits<Long>::min(), 0), 0);
  ASSERT_EQ(host.MessageBoxes().size(), 1u);
  EXPECT_NE(host.MessageBoxes()[0].text.find("Error no.: 6\r\n"), std::string::npos);
  EXPECT_NE(host.MessageBoxes()[0].text.find("Line/Procedure: 10/GetITicks"), std::string::npos);
  EXPECT_EQ(render::GetITicks(-5, 5), 11);
  EXPECT_EQ(render::GetITicks(20, 10), -9);
}

TEST(ToolTipPosition, BesideTheThumbRoundedHalfToEven) {
  struct Case {
    Long orientation, textPosition;
    host::Rect thumb;
    host::Point at;
  };
  for (const Case& c : {
           Case{0, cAboveLeft, {101, 200, 112, 221}, {86, 178}},
           Case{0, cBelowRight, {101, 200, 112, 221}, {86, 225}},
           Case{1, cAboveLeft, {300, 50, 321, 61}, {256, 46}},
           Case{1, cBelowRight, {300, 50, 321, 61}, {325, 46}},
           Case{5, 7, {300, 50, 321, 61}, {325, 46}},  // any other value: vertical, below/right
       }) {
    const Single w = static_cast<Single>(c.orientation == 0 ? 11 : 21);
    const Single h = static_cast<Single>(c.orientation == 0 ? 21 : 11);
    EXPECT_EQ(control::ToolTipPosition(c.orientation, c.textPosition, c.thumb, w, h, 40, 18), c.at);
  }
  EXPECT_THROW(
      control::ToolTipPosition(0, 1, {0, 0, 1, std::numeric_limits<Long>::max()}, 1, 1, 1, 1),
      RuntimeError);
}

}  // namespace
}  // namespace movarix
