#include <gtest/gtest.h>

#include "movarix/render/tick_rows.h"
#include "support/case_name.h"
#include "support/slider_fixture.h"

namespace movarix {
namespace {

constexpr OleColor kFace = RGB(236, 233, 216);    // the button face of the XP blue scheme
constexpr OleColor kCorner = RGB(221, 220, 213);  // every figure's top-left corner pixel
constexpr OleColor kTick = RGB(161, 161, 146);

struct LayoutCase {
  const char* name;
  Long orientation, tickStyle;
  bool sel;
  Long trackFirst, trackLast;  // rows (horizontal) or columns (vertical) of the figure
  std::vector<Long> tickRows;  // the first across coordinate of each tick row
  Single cross;                // S.Top (horizontal) or S.Left (vertical)
};

class LayoutRows : public testing::SliderTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutRows, PlaceTrackTicksAndThumb) {
  const LayoutCase& c = GetParam();
  const bool vertical = c.orientation != 0;
  slider().SetOrientation(c.orientation);
  site().ResizePixels(vertical ? 41 : 126, vertical ? 126 : 41);
  slider().SetSelectRange(c.sel ? kTrue : kFalse);
  slider().SetSelStart(5);  // keeps the selection marks away from the first tick
  slider().SetTickStyle(c.tickStyle);
  const host::Surface& s = site().UserSurface();
  // (along, across) as a pixel of the surface.
  auto at = [&](Long along, Long across) {
    return vertical ? s.Pixel(across, along) : s.Pixel(along, across);
  };
  EXPECT_EQ(at(8, c.trackFirst), kCorner);
  EXPECT_EQ(at(8, c.trackFirst - 1), kFace);
  EXPECT_EQ(at(8, c.trackLast + 1), kFace);
  EXPECT_NE(at(8, c.trackLast), kFace);
  // The long first tick stands at 13, where the thumb's centre stands for Min.
  for (Long row : c.tickRows) {
    for (Long k = 0; k < 4; ++k) EXPECT_EQ(at(13, row + k), kTick) << "tick row at " << row;
    EXPECT_EQ(at(13, row - 1), kFace);
    EXPECT_EQ(at(13, row + 4), kFace);
  }
  Long ticks = 0;
  for (Long across = 0; across < 41; ++across) ticks += at(13, across) == kTick ? 1 : 0;
  EXPECT_EQ(ticks, 4 * static_cast<Long>(c.tickRows.size()));
  EXPECT_EQ(vertical ? thumbSite().Left() : thumbSite().Top(), c.cross);
}

INSTANTIATE_TEST_SUITE_P(
    Pass, LayoutRows,
    ::testing::Values(LayoutCase{"h_bottom_right", 0, cBottomRight, false, 10, 13, {25}, 2},
                      LayoutCase{"h_bottom_right_sel", 0, cBottomRight, true, 4, 21, {27}, 3},
                      LayoutCase{"h_no_ticks", 0, cNoTicks, false, 10, 13, {}, 2},
                      LayoutCase{"h_no_ticks_sel", 0, cNoTicks, true, 4, 21, {}, 3},
                      LayoutCase{"h_top_left", 0, cTopLeft, false, 20, 23, {5}, 10},
                      LayoutCase{"h_top_left_sel", 0, cTopLeft, true, 14, 31, {5}, 11},
                      LayoutCase{"h_both", 0, cBoth, false, 19, 22, {5, 33}, 10},
                      LayoutCase{"h_both_sel", 0, cBoth, true, 13, 30, {5, 33}, 10},
                      LayoutCase{"v_bottom_right", 1, cBottomRight, false, 10, 13, {25}, 2},
                      LayoutCase{"v_bottom_right_sel", 1, cBottomRight, true, 4, 21, {27}, 3},
                      LayoutCase{"v_no_ticks", 1, cNoTicks, false, 10, 13, {}, 2},
                      LayoutCase{"v_top_left", 1, cTopLeft, false, 20, 23, {5}, 10},
                      LayoutCase{"v_top_left_sel", 1, cTopLeft, true, 14, 31, {5}, 11},
                      LayoutCase{"v_both", 1, cBoth, false, 19, 22, {5, 33}, 10},
                      LayoutCase{"v_both_sel", 1, cBoth, true, 13, 30, {5, 35}, 10},
                      LayoutCase{
                          "orientation_5_is_vertical", 5, cBottomRight, false, 10, 13, {25}, 2}),
    testing::CaseName());

// The tick lengths along a row: 126 pixels wide and 0..10 give one position every 10 pixels.
class TickRows : public testing::SliderTest {
 protected:
  TickRows() { site().ResizePixels(126, 41); }

  // The length of the tick at each value position k (surface x = 13 + 10 k), counted from the
  // row's first across coordinate `row`.
  std::vector<int> Lengths(Long row, Long positions = 11) {
    std::vector<int> out;
    const host::Surface& s = site().UserSurface();
    for (Long k = 0; k < positions; ++k) {
      int n = 0;
      for (Long c = 0; c < 4; ++c) n += s.Pixel(13 + 10 * k, row + c) == kTick ? 1 : 0;
      out.push_back(n);
    }
    return out;
  }
};

TEST_F(TickRows, FrequencyThinsTheInnerTicks) {
  struct Case {
    Long frequency;
    std::vector<int> lengths;
  };
  for (const Case& c :
       {Case{1, {4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4}}, Case{0, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
        Case{3, {4, 0, 0, 3, 0, 0, 3, 0, 0, 3, 4}}, Case{-2, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
        Case{4, {4, 0, 0, 0, 3, 0, 0, 0, 3, 0, 4}}}) {
    slider().SetTickFrequency(c.frequency);
    EXPECT_EQ(Lengths(25), c.lengths) << "TickFrequency " << c.frequency;
  }
}

TEST_F(TickRows, OnePositionOrAnInvertedRangeDrawsOneLongTick) {
  for (auto [min, max] : {std::pair<Long, Long>{5, 5}, {10, 0}}) {
    slider().SetMin(min);
    slider().SetMax(max);
    EXPECT_EQ(Lengths(25, 1), std::vector<int>{4}) << min << ".." << max;
    EXPECT_EQ(site().UserSurface().Pixel(12, 25), kFace);
    EXPECT_EQ(site().UserSurface().Pixel(14, 25), kFace);
  }
}

TEST_F(TickRows, TicksStartAtTheEdgeNextToTheTrack) {
  const host::Surface& s = site().UserSurface();
  // Below the track the edge is the row's top: a 3-pixel tick covers rows 25 to 27.
  EXPECT_EQ(s.Pixel(23, 27), kTick);
  EXPECT_EQ(s.Pixel(23, 28), kFace);
  // Above the track (box at y = 5) the edge is the row's bottom: rows 6 to 8.
  slider().SetTickStyle(cTopLeft);
  EXPECT_EQ(s.Pixel(23, 5), kFace);
  EXPECT_EQ(s.Pixel(23, 6), kTick);
  EXPECT_EQ(s.Pixel(23, 8), kTick);
  EXPECT_EQ(s.Pixel(13, 5), kTick);  // the long end tick fills the row
}

TEST_F(TickRows, BothRowsShowTheSamePositions) {
  slider().SetTickStyle(cBoth);
  slider().SetTickFrequency(3);
  EXPECT_EQ(Lengths(5), (std::vector<int>{4, 0, 0, 3, 0, 0, 3, 0, 0, 3, 4}));
  EXPECT_EQ(Lengths(33), Lengths(5));
}

TEST_F(TickRows, TransparentBoxesOnlyBelowAHorizontalTrack) {
  slider().SetBackStyle(cTransparent);
  const host::Surface& s = site().UserSurface();
  EXPECT_EQ(s.Pixel(18, 26), kMagenta);  // the box of the row below the track
  EXPECT_TRUE(s.IsTransparentAt(18, 26));
  slider().SetTickStyle(cTopLeft);
  EXPECT_EQ(s.Pixel(18, 6), kFace);  // the box above keeps BackColor: an opaque strip
  EXPECT_FALSE(s.IsTransparentAt(18, 6));
  EXPECT_TRUE(s.IsTransparentAt(18, 30));  // the background around it is transparent
}

// Selection marks, as the seven columns around a position: '#' black, 't' tick, '.' the
// background, rows from the track's side outwards.
class SelectionMarks : public TickRows {
 protected:
  std::vector<std::string> Around(Long value, Long row, bool upwards = false) {
    const host::Surface& s = site().UserSurface();
    const Long p = 13 + 10 * (value - slider().Min());
    std::vector<std::string> out;
    for (Long c = 0; c < 4; ++c) {
      std::string line;
      for (Long x = p - 3; x <= p + 3; ++x) {
        const OleColor px = s.Pixel(x, upwards ? row + 3 - c : row + c);
        line += px == RGB(0, 0, 0) ? '#' : px == kTick ? 't' : px == kFace ? '.' : '?';
      }
      out.push_back(line);
    }
    return out;
  }
  void Select(Long start, Long length) {
    slider().SetSelectRange(kTrue);
    slider().SetSelStart(start);
    slider().SetSelLength(length);
  }
};

const std::vector<std::string> kWhole = {"...#...", "..###..", ".#####.", "......."};
const std::vector<std::string> kStart = {"...#...", "..##...", ".###...", "......."};
const std::vector<std::string> kEnd = {"...#...", "...##..", "...###.", "......."};
const std::vector<std::string> kNone = {"...t...", "...t...", "...t...", "......."};

TEST_F(SelectionMarks, WholeStartAndEndMarksPointAtTheTrack) {
  Select(4, 0);
  EXPECT_EQ(Around(4, 27), kWhole);
  EXPECT_EQ(Around(5, 27), kNone);
  Select(2, 3);
  EXPECT_EQ(Around(2, 27), kStart);
  EXPECT_EQ(Around(5, 27), kEnd);
  EXPECT_EQ(Around(4, 27), kNone);
  Select(6, -2);  // backwards: the start at 6, the end at 4
  EXPECT_EQ(Around(6, 27), kStart);
  EXPECT_EQ(Around(4, 27), kEnd);
}

TEST_F(SelectionMarks, AboveTheTrackTheApexLeavesOnePixelToTheTrack) {
  slider().SetTickStyle(cTopLeft);
  Select(4, 0);
  // Read from the track's side (row 8) outwards: the pixel next to the track is background.
  EXPECT_EQ(Around(4, 5, true),
            (std::vector<std::string>{".......", "...#...", "..###..", ".#####."}));
}

TEST_F(SelectionMarks, BothRowsCarryTheMarksAtTheSamePositions) {
  slider().SetTickStyle(cBoth);
  Select(2, 3);
  EXPECT_EQ(Around(2, 33), kStart);
  EXPECT_EQ(Around(5, 33), kEnd);
  EXPECT_EQ(Around(2, 5, true),
            (std::vector<std::string>{".......", "...#...", "..##...", ".###..."}));
}

TEST_F(SelectionMarks, ASelectionOutsideTheRangeMarksOnlyWhatLiesInside) {
  Select(12, -4);  // the start (12) lies beyond Max; the end at 8 is drawn
  EXPECT_EQ(Around(8, 27), kEnd);
  EXPECT_EQ(Around(10, 27), (std::vector<std::string>{"...t...", "...t...", "...t...", "...t..."}));
}

TEST_F(SelectionMarks, AMarkOverTheLongEndTickClearsItsOuterPixel) {
  slider().SetMin(-5);
  slider().SetMax(5);
  Select(-5, 10);
  EXPECT_EQ(Around(-5, 27), kStart);
  EXPECT_EQ(Around(5, 27), kEnd);
}

using Pass = testing::SliderTest;

TEST_F(Pass, ATickStyleOutsideTheTableDrawsOnlyTheBackground) {
  site().ResizePixels(126, 41);
  const Single top = thumbSite().Top();
  slider().SetTickStyle(7);
  const host::Surface& s = site().UserSurface();
  for (Long y = 0; y < s.ScaleHeight(); ++y) {
    for (Long x = 0; x < s.ScaleWidth(); ++x) ASSERT_EQ(s.Pixel(x, y), kFace) << x << "," << y;
  }
  EXPECT_EQ(thumbSite().Top(), top);
}

TEST_F(Pass, BackStyleChoosesTheBackgroundAndTransparency) {
  struct Case {
    Long backStyle;
    OleColor background;
    bool transparent;
  };
  const host::Surface& s = site().UserSurface();
  for (const Case& c : {Case{cTransparent, kMagenta, true}, Case{cUndurchsichtig, kFace, false},
                        Case{2, kMagenta, false}}) {
    slider().SetBackStyle(c.backStyle);
    EXPECT_EQ(s.Pixel(1, 1), c.background);
    EXPECT_EQ(s.IsTransparentAt(1, 1), c.transparent);
    EXPECT_FALSE(s.IsTransparentAt(8, 10));  // the track stays
  }
}

TEST_F(Pass, TheFocusRectangleNeedsBothShowFocusRectAndTheFocus) {
  const host::Surface& s = site().UserSurface();
  const auto framed = [&] { return s.Pixel(0, 0) != kFace; };
  host.SetFocus(site().Hwnd());
  EXPECT_FALSE(framed());
  slider().SetShowFocusRect(kTrue);
  EXPECT_TRUE(framed());
  EXPECT_EQ(state().FocusRect, (host::Rect{0, 0, 119, 41}));
  host.SetFocus(form->Form());
  EXPECT_FALSE(framed());
}

TEST_F(Pass, AFailureEndsThePassBeforeFocusAndTransparencyUnlessSilent) {
  slider().SetShowFocusRect(kTrue);
  host.SetFocus(site().Hwnd());
  host.Faults().FailOperation("Surface.PaintPicture");
  const host::Surface& s = site().UserSurface();
  slider().SetBackStyle(cTransparent);
  ASSERT_FALSE(host.MessageBoxes().empty());
  EXPECT_NE(host.MessageBoxes().back().text.find("/DrawSlider\r\n"), std::string::npos);
  EXPECT_EQ(s.Pixel(0, 0), kMagenta);  // no focus frame
  EXPECT_FALSE(s.Transparent());

  Error().SetSilentError(kTrue);
  host.ClearMessageBoxes();
  slider().SetBackStyle(cTransparent);
  EXPECT_TRUE(host.MessageBoxes().empty());
  EXPECT_NE(s.Pixel(0, 0), kMagenta);
  EXPECT_TRUE(s.Transparent());
}

TEST_F(Pass, AControlTooShortForItsTickBoxReportsTheFailure) {
  site().ResizePixels(15, 41);  // the tick box would be 15 - 21 pixels long
  ASSERT_FALSE(host.MessageBoxes().empty());
  EXPECT_NE(host.MessageBoxes().back().text.find("Error no.: 380"), std::string::npos);
  EXPECT_NE(host.MessageBoxes().back().text.find("/DrawSlider"), std::string::npos);
}

}  // namespace
}  // namespace movarix
