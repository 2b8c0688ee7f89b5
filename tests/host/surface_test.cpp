#include "movarix/host/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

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
        LineCase{"fraction rounds half to even",
                 1.5f,
                 0.5f,
                 3.5f,
                 0.5f,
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

// The runs a host turns into a window region: every pixel that is not the key, once, in rows.
TEST(SurfaceTransparency, RunsOfPixelsNotTheKeyCoverExactlyThosePixels) {
  constexpr OleColor k = kMagenta, o = RGB(1, 2, 3);
  const PixelBuffer b{4,
                      3,
                      {k, o, o, k,  // a run inside a row
                       o, k, k, o,  // runs at both ends
                       k, k, k, k}};
  std::vector<std::vector<int>> runs;
  ForEachRunNotKey(b, k, [&](int x, int y, int n) { runs.push_back({x, y, n}); });
  EXPECT_EQ(runs, (std::vector<std::vector<int>>{{1, 0, 2}, {0, 1, 1}, {3, 1, 1}}));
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

// A gate that notes every operation and fails the one named `failing`.
struct NotingGate final : FaultGate {
  std::vector<std::string> seen;
  std::string failing;
  void Enter(std::string_view operation) override {
    seen.emplace_back(operation);
    if (operation == failing) Raise(ErrorNumber::HostOperationFailed);
  }
};

// A surface that keeps the pixels of its size before gives, size after size, the pixels and
// operations of one that does not, pictures taken of it keeping their own pixels, whether it
// alternates between two sizes (reusing its spare) or moves on to others.
TEST(SurfaceSpareSize, AlternatingSizesLookAsWithoutTheSpare) {
  NotingGate g1, g2;
  Surface plain(SurfaceEnv{&XpBlueColors::Instance(), &g1});
  Surface spare(SurfaceEnv{&XpBlueColors::Instance(), &g2});
  spare.KeepSpareSize(true);
  const struct {
    Long width, height;
  } steps[] = {{12, 5}, {7, 5}, {12, 5}, {7, 5}, {7, 5}, {12, 5}, {3, 9}, {12, 5}, {9, 9}, {0, 0}};
  std::vector<Picture> kept;
  int n = 0;
  for (const auto& step : steps) {
    for (const bool pictures : {false, true}) {
      ++n;
      for (Surface* s : {&plain, &spare}) {
        s->SetSize(step.width, step.height);
        s->SetBackColor(n % 2 == 0 ? kBack : kInk);
        s->Cls();
        s->Box(0, 0, static_cast<Single>(step.width - 1), static_cast<Single>(step.height - 1),
               kInk);
        s->Line(1, 1, static_cast<Single>(n % 7), 1, kBack);
        if (pictures) kept.push_back(s->Image());  // shares the pixels until the next drawing
      }
      ASSERT_TRUE(spare.Image().SamePixels(plain.Image())) << "step " << n;
      ASSERT_EQ(g2.seen, g1.seen);
    }
  }
  for (std::size_t i = 0; i + 1 < kept.size(); i += 2) {
    EXPECT_TRUE(kept[i + 1].SamePixels(kept[i])) << "picture " << i;
  }
}

// Clearing only notes its fill; what is read or drawn afterwards sees the filled pixels, the
// gate sees every clear, and a picture taken before keeps its own pixels.
TEST(SurfaceClearing, AClearIsSeenAtOnceAndFilledOnce) {
  constexpr OleColor kOther = RGB(0, 0, 90);
  struct Case {
    const char* name;
    void (*clear)(Surface&);
    std::vector<std::string> operations;
    OleColor colour;
  };
  const Case cases[] = {
      {"Cls", [](Surface& s) { s.Cls(); }, {"Surface.Cls"}, kBack},
      {"BackColor", [](Surface& s) { s.SetBackColor(kOther); }, {"Surface.BackColor"}, kOther},
      {"Cls then BackColor",
       [](Surface& s) {
         s.Cls();
         s.SetBackColor(kOther);
       },
       {"Surface.Cls", "Surface.BackColor"},
       kOther},
      {"a new size", [](Surface& s) { s.SetSize(4, 2); }, {"Surface.SetSize"}, kBack},
  };
  for (const Case& c : cases) {
    NotingGate gate;
    Surface s(SurfaceEnv{&XpBlueColors::Instance(), &gate});
    s.SetSize(3, 2);
    s.SetBackColor(kBack);
    s.PSet(1, 1, kInk);
    const Picture before = s.Image();
    const std::uint64_t version = s.Version();
    gate.seen.clear();
    c.clear(s);
    EXPECT_EQ(gate.seen, c.operations) << c.name;
    EXPECT_GT(s.Version(), version) << c.name;
    EXPECT_EQ(s.Pixel(1, 1), c.colour) << c.name;  // read while the fill is pending
    EXPECT_EQ(before.At(1, 1), kInk) << c.name;    // the earlier picture keeps its pixels
    s.PSet(0, 0, kInk);                            // drawing fills first
    EXPECT_EQ(s.Pixel(0, 0), kInk) << c.name;
    EXPECT_EQ(s.Pixel(1, 1), c.colour) << c.name;
    const PixelBuffer& b = s.Pixels();
    EXPECT_EQ(b.pixels.size(), static_cast<std::size_t>(s.ScaleWidth() * s.ScaleHeight()));
    EXPECT_EQ(std::count(b.pixels.begin(), b.pixels.end(), c.colour),
              static_cast<std::ptrdiff_t>(b.pixels.size() - 1))
        << c.name;
    // The image taken while a clear is pending is the cleared one.
    s.Cls();
    EXPECT_EQ(s.Image().At(0, 0), c.colour) << c.name;
  }
}

// A surface holds its pixels and no more: after a larger size, a smaller one gives the memory
// back; a picture still sharing the pixels keeps them.
TEST(SurfaceClearing, ANewSizeHoldsExactlyItsPixels) {
  Surface s = Blank(119, 94);
  const Picture large = s.Image();
  for (auto [w, h] : {std::pair<Long, Long>{119, 41}, {30, 2}, {200, 50}, {0, 7}, {5, 5}}) {
    s.SetSize(w, h);
    s.PSet(0, 0, kInk);
    EXPECT_EQ(s.Pixels().pixels.capacity(), static_cast<std::size_t>(w * h)) << w << " x " << h;
    EXPECT_EQ(s.Pixel(w - 1, h - 1), w * h > 1 ? kBack : (w * h == 1 ? kInk : 0));
  }
  EXPECT_EQ(large.Width(), 119);
  EXPECT_EQ(large.At(118, 93), kBack);
}

// LineAcross draws exactly what Line draws between the same points, passes the same operation
// to the gate and fails in the same way.
TEST(SurfaceLineAcross, IsLineWithWholePixelEnds) {
  std::mt19937 random(18);
  std::uniform_real_distribution<float> at(-3.0f, 12.0f);
  std::uniform_int_distribution<int> end(-2, 9);
  for (int n = 0; n < 2000; ++n) {
    const bool transposed = n % 2 == 1;
    // Halves of a pixel often, to meet the rounding to the even pixel.
    const Single a = n % 3 == 0 ? std::round(at(random) * 2) / 2 : at(random);
    const Long from = end(random), to = end(random);
    NotingGate g1, g2;
    Surface line(SurfaceEnv{&XpBlueColors::Instance(), &g1});
    Surface across(SurfaceEnv{&XpBlueColors::Instance(), &g2});
    for (Surface* s : {&line, &across}) {
      s->SetSize(7, 5);
      s->SetBackColor(kBack);
    }
    if (transposed) {
      line.Line(static_cast<Single>(from), a, static_cast<Single>(to), a, kInk);
    } else {
      line.Line(a, static_cast<Single>(from), a, static_cast<Single>(to), kInk);
    }
    across.LineAcross(a, from, to, transposed, across.ResolvedColor(kInk));
    ASSERT_TRUE(across.Image().SamePixels(line.Image()))
        << "at " << a << " from " << from << " to " << to << " transposed " << transposed;
    ASSERT_EQ(g1.seen, g2.seen);
  }
  NotingGate gate;
  Surface s(SurfaceEnv{&XpBlueColors::Instance(), &gate});
  s.SetSize(2, 2);
  EXPECT_THROW(s.LineAcross(3e10f, 0, 2, false, kInk), RuntimeError);
  gate.failing = "Surface.Line";
  EXPECT_THROW(s.LineAcross(0, 0, 2, false, kInk), RuntimeError);
  EXPECT_EQ(s.Pixel(0, 0), s.ResolvedColor(kSysButtonFace));
}

// Columns drawn at once, neighbours among them filled as spans, give the pixels of each drawn
// one by one: runs and single columns, repeats, columns off the surface on either side, rows
// clipped and lines in both directions.
TEST(SurfaceLineAcross, ManyColumnsAtOnceAreEachOneByOne) {
  std::mt19937 random(28);
  std::uniform_int_distribution<int> column(-4, 13), end(-2, 7), length(0, 5);
  for (int n = 0; n < 500; ++n) {
    const bool transposed = n % 5 == 4;
    std::vector<Long> at;
    while (at.size() < 24) {  // runs of neighbours with gaps and repeats between them
      const Long from = column(random);
      for (int k = length(random); k >= 0; --k) at.push_back(from + k % 7);
    }
    const Long from = end(random), to = end(random);
    Surface each, all;
    for (Surface* s : {&each, &all}) {
      s->SetSize(10, 6);
      s->SetBackColor(kBack);
    }
    const OleColor ink = all.ResolvedColor(kInk);
    for (Long a : at) each.LineAcrossPixel(a, from, to, transposed, ink);
    all.DrawAcrossEach(at, from, to, transposed, ink);
    ASSERT_TRUE(all.Image().SamePixels(each.Image())) << "case " << n;
  }
}

// A gate that notes operations passed one by one or all at once, and takes them all at once
// only while `batches` is set.
struct BatchGate final : FaultGate {
  std::vector<std::string> seen;
  bool batches = true;
  void Enter(std::string_view operation) override { seen.emplace_back(operation); }
  bool EnterAll(std::span<const std::string_view> operations) override {
    if (!batches) return false;
    seen.insert(seen.end(), operations.begin(), operations.end());
    return true;
  }
};

// A figure drawn at once gives the pixels and operations of its parts drawn one by one, lines
// in every direction and parts off the surface included; a gate that cannot take them at
// once, or an image that shares the pixels, leaves it to the parts one by one.
TEST(SurfaceFigure, IsItsPartsOneByOne) {
  using Part = Surface::FigurePart;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coord(-3, 10), kind(0, 2);
  for (int n = 0; n < 500; ++n) {
    std::vector<Part> parts;
    for (int i = 0; i < 1 + n % 7; ++i) {
      const OleColor rgb = RGB(i * 30, n % 256, 7);
      parts.push_back({static_cast<Part::Kind>(kind(random)), coord(random), coord(random),
                       coord(random), coord(random), rgb});
    }
    BatchGate g1, g2;
    Surface figure(SurfaceEnv{&XpBlueColors::Instance(), &g1});
    Surface single(SurfaceEnv{&XpBlueColors::Instance(), &g2});
    for (Surface* s : {&figure, &single}) {
      s->SetSize(8, 6);
      s->Pixels();  // filled once: a new fill needs no memory
      s->SetBackColor(kBack);
      if (n % 2 == 1) s->PSet(1, 1, kInk);  // drawn on since the fill, or not
    }
    ASSERT_TRUE(figure.DrawFigure(parts));
    for (const Part& f : parts) {
      const auto x1 = static_cast<Single>(f.x1), y1 = static_cast<Single>(f.y1);
      const auto x2 = static_cast<Single>(f.x2), y2 = static_cast<Single>(f.y2);
      switch (f.kind) {
        case Part::Kind::kLine: single.Line(x1, y1, x2, y2, f.rgb); break;
        case Part::Kind::kBoxFilled: single.BoxFilled(x1, y1, x2, y2, f.rgb); break;
        case Part::Kind::kPSet: single.PSet(x1, y1, f.rgb); break;
      }
    }
    ASSERT_TRUE(figure.Image().SamePixels(single.Image())) << "figure " << n;
    ASSERT_EQ(g1.seen, g2.seen) << "figure " << n;
  }
  const std::vector<Part> dot{{Part::Kind::kPSet, 0, 0, 0, 0, kInk}};
  BatchGate gate;
  Surface s(SurfaceEnv{&XpBlueColors::Instance(), &gate});
  s.SetSize(2, 2);
  s.Pixels();
  s.Cls();
  gate.seen.clear();
  gate.batches = false;
  EXPECT_FALSE(s.DrawFigure(dot));
  gate.batches = true;
  const Picture held = s.Image();
  gate.seen.clear();
  EXPECT_FALSE(s.DrawFigure(dot));
  EXPECT_TRUE(gate.seen.empty());
  EXPECT_EQ(s.Pixel(0, 0), s.ResolvedColor(kSysButtonFace));
}

// Coverage 0 leaves a pixel, 255 sets it to the colour, anything between blends.
TEST(SurfaceCoverage, OpaqueAndEmptyCoverageCopyWithoutBlending) {
  const std::uint8_t coverage[] = {0, 255, 128, 255, 0, 1};
  Surface s = Blank(4, 3);
  s.DrawCoverage(-1, 1, 3, 2, coverage, RGB(250, 100, 0));  // the first column lies outside
  EXPECT_EQ(s.Pixel(0, 1), RGB(250, 100, 0));
  EXPECT_EQ(s.Pixel(1, 1), RGB(130, 55, 5));
  EXPECT_EQ(s.Pixel(0, 2), kBack);
  EXPECT_EQ(s.Pixel(1, 2), RGB(11, 10, 10));
  EXPECT_EQ(s.Pixel(2, 1), kBack);
  EXPECT_EQ(s.Pixel(0, 0), kBack);
}

// Frames and coverage at random places, sizes and colours (system colours too), clipped or
// not, over a surface that is filled, cleared and held by a picture in between: every pixel is
// the one a plain pixel-by-pixel drawing gives, and a clear still restores the background.
TEST(SurfaceFramesAndCoverage, MatchPixelByPixelDrawing) {
  std::mt19937 random(2412);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  constexpr int kW = 13, kH = 9;
  Surface s = Blank(kW, kH);
  std::vector<OleColor> expected(kW * kH, kBack);
  auto put = [&](long x, long y, OleColor c) {
    if (x >= 0 && y >= 0 && x < kW && y < kH) expected[static_cast<std::size_t>(y * kW + x)] = c;
  };
  auto at = [&](long x, long y) -> OleColor& {
    return expected[static_cast<std::size_t>(y * kW + x)];
  };
  Picture held;
  for (int n = 0; n < 4000; ++n) {
    const OleColor ink = pick(0, 4) == 0 ? kSysWindowFrame : RGB(pick(0, 255), pick(0, 255), 3);
    const OleColor rgb = s.ResolvedColor(ink);
    switch (pick(0, 5)) {
      case 0:
      case 1: {
        // Whole and half-way corners; a half goes to the even pixel.
        auto coord = [&](int lo, int hi, long& pixel) {
          const int v = pick(lo, hi);
          const bool half = pick(0, 3) == 0;
          pixel = half ? (v % 2 == 0 ? v : v + 1) : v;
          return static_cast<Single>(v) + (half ? 0.5f : 0.0f);
        };
        long x1, y1, x2, y2;
        const Single fx1 = coord(-3, kW + 2, x1), fy1 = coord(-3, kH + 2, y1);
        const Single fx2 = coord(-3, kW + 2, x2), fy2 = coord(-3, kH + 2, y2);
        s.Box(fx1, fy1, fx2, fy2, ink);
        for (long x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
          put(x, y1, rgb);
          put(x, y2, rgb);
        }
        for (long y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
          put(x1, y, rgb);
          put(x2, y, rgb);
        }
        break;
      }
      case 2:
      case 3: {
        const int w = pick(1, 9), h = pick(1, 7), x = pick(-w - 1, kW), y = pick(-h - 1, kH);
        const bool mono = pick(0, 1) == 0;
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w * h));
        for (auto& a : coverage) {
          a = mono ? (pick(0, 1) == 0 ? 0 : 255) : static_cast<std::uint8_t>(pick(0, 255));
        }
        s.DrawCoverage(x, y, w, h, coverage.data(), ink);
        for (int r = 0; r < h; ++r) {
          for (int c = 0; c < w; ++c) {
            const int a = coverage[static_cast<std::size_t>(r * w + c)];
            const long px = x + c, py = y + r;
            if (px < 0 || py < 0 || px >= kW || py >= kH) continue;
            OleColor& p = at(px, py);
            auto mix = [a](int under, int over) {
              return (over * a + under * (255 - a) + 127) / 255;
            };
            p = RGB(mix(RedOf(p), RedOf(rgb)), mix(GreenOf(p), GreenOf(rgb)),
                    mix(BlueOf(p), BlueOf(rgb)));
          }
        }
        break;
      }
      case 4: held = pick(0, 1) == 0 ? s.Image() : Picture{}; break;
      default:
        if (pick(0, 1) == 0) {
          s.Cls();
        } else {
          s.SetBackColor(pick(0, 1) == 0 ? kBack : RGB(1, 2, 3));
        }
        std::fill(expected.begin(), expected.end(), s.ResolvedColor(s.BackColor()));
    }
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        ASSERT_EQ(s.Pixel(x, y), at(x, y)) << "pixel " << x << "," << y << " after " << n;
      }
    }
  }
}

// Whatever was drawn since, a clear leaves every pixel in the background colour, also when
// the colour is the one of the last fill (which rewrites only what was drawn on) and when a
// picture still holds the pixels of before.
TEST(SurfaceClearing, AClearAfterAnyDrawingLeavesOnlyTheBackground) {
  std::mt19937 random(1224);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto coord = [&] { return static_cast<Single>(pick(-4, 14)) + (pick(0, 3) == 0 ? 0.5f : 0.0f); };
  Surface other = Blank(3, 2);
  other.PSet(1, 1, kInk);
  const Picture picture = other.Image();
  const std::uint8_t coverage[] = {255, 0, 128, 255, 9, 255};
  Surface s = Blank(11, 9);
  Picture held;
  for (int n = 0; n < 3000; ++n) {
    const OleColor ink = RGB(pick(0, 255), 7, 7);
    switch (pick(0, 9)) {
      case 0: s.Line(coord(), coord(), coord(), coord(), ink); break;
      case 1: s.Box(coord(), coord(), coord(), coord(), ink); break;
      case 2: s.BoxFilled(coord(), coord(), coord(), coord(), ink); break;
      case 3: s.PSet(coord(), coord(), ink); break;
      case 4: s.PaintPicture(picture, coord(), coord()); break;
      case 5: s.DrawCoverage(pick(-3, 10), pick(-3, 9), 3, 2, coverage, ink); break;
      case 6: s.DrawFocusRect(Rect{pick(-2, 5), pick(-2, 5), pick(3, 13), pick(3, 11)}); break;
      case 7: s.LineAcross(coord(), pick(-2, 12), pick(-2, 12), pick(0, 1) == 1, ink); break;
      case 8: held = pick(0, 1) == 0 ? s.Image() : Picture{}; break;
      default: {
        const OleColor back = pick(0, 2) == 0 ? RGB(1, 1, 1) : kBack;
        if (pick(0, 1) == 0) {
          s.SetBackColor(back);
        } else {
          s.Cls();
        }
        Surface fresh = Blank(11, 9);
        fresh.SetBackColor(s.BackColor());
        ASSERT_TRUE(s.Image().SamePixels(fresh.Image())) << "after " << n << " operations";
      }
    }
  }
}

// A packed surface is the surface it was: whatever is drawn or read afterwards gives the
// pixels, the versions and the operations of one never packed, pictures taken from it
// included; packing frees the full-size pixels where runs are smaller and no picture shares
// them.
TEST(SurfacePacking, IsInvisibleToEverythingButTheMemory) {
  using Part = Surface::FigurePart;
  std::mt19937 random(2512);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto coord = [&] { return static_cast<Single>(pick(-4, 24)); };
  BatchGate g1, g2;
  Surface plain(SurfaceEnv{&XpBlueColors::Instance(), &g1});
  Surface packed(SurfaceEnv{&XpBlueColors::Instance(), &g2});
  const std::uint8_t coverage[] = {255, 0, 128, 255, 9, 255};
  Surface other = Blank(3, 2);
  other.PSet(1, 1, kInk);
  const Picture picture = other.Image();
  std::vector<Picture> kept;
  int packs = 0;
  for (int n = 0; n < 4000; ++n) {
    const OleColor ink = pick(0, 3) == 0 ? kInk : RGB(pick(0, 255), 7, 7);
    const int op = pick(0, 13);
    const Rect frame{pick(-2, 5), pick(-2, 5), pick(3, 23), pick(3, 11)};
    const Single a = coord(), b = coord(), c = coord(), d = coord();
    const Long from = pick(-2, 22), to = pick(-2, 22);
    const bool transposed = pick(0, 1) == 1;
    const std::vector<Part> parts{
        {Part::Kind::kLine, pick(-3, 21), pick(-3, 9), pick(-3, 21), pick(-3, 9), ink},
        {Part::Kind::kBoxFilled, pick(-3, 21), pick(-3, 9), pick(-3, 21), pick(-3, 9), ink}};
    const Long w = pick(0, 3) == 0 ? 0 : pick(1, 20), h = pick(1, 9);
    const OleColor back = pick(0, 1) == 0 ? kBack : ink;
    for (Surface* s : {&plain, &packed}) {
      switch (op) {
        case 0: s->Line(a, b, c, d, ink); break;
        case 1: s->Box(a, b, c, d, ink); break;
        case 2: s->BoxFilled(a, b, c, d, ink); break;
        case 3: s->PSet(a, b, ink); break;
        case 4: s->PaintPicture(picture, a, b); break;
        case 5: s->PaintPicture(s->Image(), a, b); break;
        case 6:
          s->DrawCoverage(static_cast<Long>(a), static_cast<Long>(b), 3, 2, coverage, ink);
          break;
        case 7: s->DrawFocusRect(frame); break;
        case 8: s->LineAcross(a, from, to, transposed, ink); break;
        case 9: s->DrawFigure(parts); break;
        case 10: s->SetBackColor(back); break;
        case 11: s->Cls(); break;
        case 12: s->SetSize(w, h); break;
        default: break;  // a picture below
      }
    }
    if (op == 13) {
      kept.push_back(plain.Image());
      kept.push_back(packed.Image());
      if (kept.size() > 6) kept.erase(kept.begin(), kept.begin() + 2);
    }
    if (pick(0, 2) != 0) {
      packed.Pack();
      packs += packed.Packed() ? 1 : 0;
    }
    ASSERT_EQ(packed.Version(), plain.Version()) << "after " << n << " operations";
    ASSERT_EQ(g2.seen, g1.seen) << "after " << n << " operations";
    for (int i = 0; i < 4; ++i) {
      const Long x = pick(-1, plain.ScaleWidth()), y = pick(-1, plain.ScaleHeight());
      ASSERT_EQ(packed.Pixel(x, y), plain.Pixel(x, y)) << x << ", " << y << " after " << n;
    }
    if (n % 5 == 0) {
      ASSERT_TRUE(packed.Image().SamePixels(plain.Image())) << "after " << n << " operations";
    }
  }
  for (std::size_t i = 0; i + 1 < kept.size(); i += 2) {
    EXPECT_TRUE(kept[i + 1].SamePixels(kept[i])) << "picture " << i;
  }
  EXPECT_GT(packs, 1000);  // the surfaces were compared packed, not only after their unpacking

  // The memory: a slider-like surface of few runs packs; a picture sharing the pixels, or
  // pixels that runs would not make smaller, stay as they are.
  Surface s = Blank(200, 41);
  s.BoxFilled(0, 18, 199, 21, kInk);
  s.Pack();
  EXPECT_TRUE(s.Packed());
  EXPECT_EQ(s.Pixel(150, 20), kInk);
  EXPECT_EQ(s.Pixel(150, 22), kBack);
  EXPECT_TRUE(s.Packed());  // reading a pixel leaves it packed
  EXPECT_EQ(s.Pixels().pixels.size(), std::size_t{200 * 41});
  EXPECT_FALSE(s.Packed());
  {
    const Picture shared = s.Image();
    s.Pack();
    EXPECT_FALSE(s.Packed());
  }
  Surface noise = Blank(16, 4);
  for (Long y = 0; y < 4; ++y) {
    for (Long x = 0; x < 16; ++x)
      noise.PSet(static_cast<Single>(x), static_cast<Single>(y), RGB(x, y, 1));
  }
  noise.Pack();
  EXPECT_FALSE(noise.Packed());
}

}  // namespace
}  // namespace movarix::host
