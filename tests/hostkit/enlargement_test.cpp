#include "movarix/hostkit/enlargement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace movarix::hostkit {
namespace {

struct ScaleCase {
  double scale;
  int factor;
  double logicalOf119;
};

TEST(Enlargement, EveryCommonScaleGetsAWholeFactorAndItsLogicalLength) {
  const ScaleCase cases[] = {
      {1.0, 1, 119.0}, {1.25, 1, 95.2}, {1.5, 1, 119.0 / 1.5},  {1.75, 1, 68.0}, {2.0, 2, 119.0},
      {2.5, 2, 95.2},  {3.0, 3, 119.0}, {2.0 - 1e-9, 2, 119.0}, {0.5, 1, 238.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(EnlargementFactor(c.scale), c.factor);
    EXPECT_NEAR(LogicalLength(119, c.scale), c.logicalOf119, 1e-6);
    // Every control pixel is a whole number of device pixels.
    const double device = LogicalLength(119, c.scale) * c.scale;
    EXPECT_NEAR(device, std::round(device), 1e-6);
  }
}

TEST(Enlargement, ScalesThatAreNoNumberCountAsOne) {
  for (double s : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(EnlargementFactor(s), 1);
    EXPECT_DOUBLE_EQ(LogicalLength(41, s), 41.0);
  }
  EXPECT_EQ(EnlargementFactor(1e300), 64);
}

TEST(Enlargement, PositionsLandOnTheNearestDevicePixelHalvesToEven) {
  EXPECT_EQ(DevicePixel(10.0, 1.5), 15);
  EXPECT_EQ(DevicePixel(1.0, 2.5), 2);  // 2.5 -> 2
  EXPECT_EQ(DevicePixel(1.4, 2.5), 4);  // 3.5 -> 4
  EXPECT_EQ(DevicePixel(7.3, 1.25), 9);
  EXPECT_EQ(DevicePixel(1e300, 2.0), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace movarix::hostkit
