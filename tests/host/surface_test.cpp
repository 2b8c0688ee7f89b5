#include "movarix/host/surface.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

#include "support/grid.h"

namespace movarix::host {
namespace {

using movarix::testing::Legend;
using movarix::testing::MatchesGrid;

constexpr OleColor kBack = RGB(10, 10, 10);
constexpr OleColor kInk = RGB(200, 0, 0);
const Legend kLegend{{'.', kBack}, {'#', kInk}};

Surface Blank(int w, int h) {
  Surface s;
  s.SetSize(w, h);
  s.SetBackColor(kBack);
  return s;
}

struct LineCase {
  const char* name;
  Single x1, y1, x2, y2;
  std::vector<std::string> grid;
};

class LineCoverage : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineCoverage, CoversFirstPointAndStopsBeforeSecond) {
  const LineCase& c = GetParam();
  Surface s = Blank(6, 4);
  s.Line(c.x1, c.y1, c.x2, c.y2, kInk);
  EXPECT_TRUE(MatchesGrid(s, c.grid, kLegend)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Raster, LineCoverage,
    ::testing::Values(
        LineCase{"rightwards", 1, 1, 4, 1, {"......", ".###..", "......", "......"}},
        LineCase{"leftwards", 4, 1, 1, 1, {"......", "..###.", "......", "......"}},
        LineCase{"downwards", 2, 0, 2, 3, {"..#...", "..#...", "..#...", "......"}},
        LineCase{"upwards", 2, 3, 2, 0, {"......", "..#...", "..#...", "..#..."}},
        LineCase{"zero length", 2, 2, 2, 2, {"......", "......", "......", "......"}},
        LineCase{"diagonal", 0, 0, 3, 3, {"#.....", ".#....", "..#...", "......"}},
        LineCase{"clipped", -3, 2, 9, 2, {"......", "......", "######", "......"}},
        LineCase{"fraction rounds half to even", 1.5f, 0.5f, 3.5f, 0.5f,
                 {"..##..", "......", "......", "......"}},
        LineCase{"off the surface", 0, -1, 6, -1, {"......", "......", "......", "......"}}),
    movarix::testing::CaseName());

TEST(SurfaceBoxes, IncludeBothCornersInEitherOrder) {
  for (auto [x1, y1, x2, y2] : std::vector<std::array<Single, 4>>{{1, 0, 4, 2}, {4, 2, 1, 0}}) {
    Surface outline = Blank(6, 4);
    outline.Box(x1, y1, x2, y2, kInk);
    EXPECT_TRUE(MatchesGrid(outline, {".####.", ".#..#.", ".####.", "......"}, kLegend));
    Surface filled = Blank(6, 4);
    filled.BoxFilled(x1, y1, x2, y2, kInk);
    EXPECT_TRUE(MatchesGrid(filled, {".####.", ".####.", ".####.", "......"}, kLegend));
  }
}

TEST(SurfaceBoxes, SinglePointBoxIsOnePixel) {
  Surface s = Blank(3, 3);
  s.BoxFilled(1, 1, 1, 1, kInk);
  s.PSet(0, 2, kInk);
  EXPECT_TRUE(MatchesGrid(s, {"...", ".#.", "#.."}, kLegend));
}

TEST(SurfacePictures, ImageCopiedAtAPointAtItsOwnSizeAndClipped) {
  Surface src = Blank(2, 2);
  src.PSet(0, 0, kInk);
  src.PSet(1, 1, kInk);
  const Picture pic = src.Image();
  Surface dst = Blank(5, 3);
  dst.PaintPicture(pic, 1, 0);
  dst.PaintPicture(pic, 4, 2);  // only its top-left pixel lands on the surface
  EXPECT_TRUE(MatchesGrid(dst, {".#...", "..#..", "....#"}, kLegend));
}

TEST(SurfacePictures, ImageKeepsItsPixelsWhenTheSurfaceIsDrawnOnLater) {
  Surface s = Blank(2, 1);
  const Picture before = s.Image();
  s.PSet(0, 0, kInk);
  EXPECT_EQ(before.At(0, 0), kBack);
  EXPECT_EQ(s.Pixel(0, 0), kInk);
  s.PaintPicture(s.Image(), 1, 0);  // a surface copied onto itself
  EXPECT_TRUE(MatchesGrid(s, {"##"}, kLegend));
}

TEST(SurfaceFocusFrame, InvertsEveryOtherFramePixelAndDrawingTwiceRestores) {
  Surface s = Blank(5, 4);
  s.PSet(2, 2, kInk);
  const Picture before = s.Image();
  s.DrawFocusRect(Rect{0, 0, 5, 4});
  constexpr OleColor kInv = 0x00FFFFFFu ^ kBack;
  EXPECT_TRUE(MatchesGrid(s, {"i.i.i", ".....", "i.#.i", ".i.i."},
                          {{'.', kBack}, {'#', kInk}, {'i', kInv}}));
  s.DrawFocusRect(Rect{0, 0, 5, 4});
  EXPECT_TRUE(s.Image().SamePixels(before));
}

TEST(SurfaceColors, SystemColoursResolveThroughTheHostTable) {
  Surface s;
  s.SetSize(1, 1);
  s.SetBackColor(kSysButtonFace);
  EXPECT_EQ(s.Pixel(0, 0), RGB(236, 233, 216));
  s.PSet(0, 0, kSysInfoBackground);
  EXPECT_EQ(s.Pixel(0, 0), RGB(255, 255, 225));
}

TEST(SurfaceTransparency, ExactlyTheMaskColourOfTheMaskPictureIsTransparent) {
  Surface s = Blank(3, 1);
  s.PSet(0, 0, kMagenta);
  s.PSet(1, 0, RGB(255, 0, 254));
  s.SetMaskColor(kMagenta);
  s.SetMaskPicture(s.Image());
  EXPECT_FALSE(s.IsTransparentAt(0, 0));  // still opaque
  s.SetTransparent(true);
  EXPECT_TRUE(s.IsTransparentAt(0, 0));
  EXPECT_FALSE(s.IsTransparentAt(1, 0));
  EXPECT_FALSE(s.IsTransparentAt(2, 0));
}

TEST(SurfaceFailures, BadCoordinatesAndSizesRaise) {
  Surface s = Blank(2, 2);
  EXPECT_THROW(s.Line(0, 0, 3e10f, 0, kInk), RuntimeError);
  EXPECT_THROW(s.SetSize(-1, 2), RuntimeError);
  EXPECT_EQ(s.ScaleWidth(), 2);
  // Beyond the largest surface: Out of memory, and the surface keeps its size.
  for (auto [w, h] : {std::pair<Long, Long>{32768, 1}, {100000, 2000000}, {10000, 10000}}) {
    try {
      s.SetSize(w, h);
      ADD_FAILURE() << w << " x " << h;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Number(), 7);
    }
  }
  EXPECT_NO_THROW(s.SetSize(32767, 2));
  EXPECT_EQ(s.ScaleWidth(), 32767);
}

}  // namespace
}  // namespace movarix::host
