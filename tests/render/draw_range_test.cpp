#include "movarix/render/draw_range.h"

#include <gtest/gtest.h>

#include "support/grid.h"

namespace movarix::render {
namespace {

using model::SliderState;
using movarix::testing::Legend;
using movarix::testing::MatchesGrid;

constexpr OleColor kBack = RGB(1, 2, 3);

// The colours of the figures' picture tables.
const Legend kLegend = {
    {'.', kBack},
    {'a', RGB(221, 220, 213)},
    {'b', RGB(192, 192, 188)},
    {'c', RGB(157, 156, 153)},
    {'d', RGB(248, 248, 244)},
    {'e', RGB(245, 244, 238)},
    {'f', RGB(178, 177, 173)},
    {'g', RGB(206, 205, 199)},
    {'h', RGB(242, 241, 233)},
    {'i', RGB(247, 246, 241)},
    {'j', RGB(250, 250, 247)},
    {'k', RGB(152, 151, 148)},
    {'l', RGB(236, 235, 228)},
    {'m', RGB(243, 242, 234)},
    {'n', RGB(254, 254, 254)},
    {'o', RGB(156, 156, 153)},
    {'p', RGB(214, 214, 213)},
    {'q', RGB(240, 237, 224)},
    {'r', RGB(212, 211, 207)},
    {'s', RGB(195, 194, 189)},
    {'t', RGB(255, 255, 255)},
};

// A picture table as rows of its five (groove across: four) columns L, L+1, the middle, R-1,
// R, and its rows T, T+1, the middle, B-1, B; the middle entries stand for every column or
// row between. Expanded to a figure `width` by `height` pixels.
std::vector<std::string> Expand(const std::vector<std::string>& table, int width, int height) {
  std::vector<std::string> rows;
  for (std::size_t r = 0; r < table.size(); ++r) {
    const std::string& t = table[r];
    std::string row;
    if (static_cast<int>(t.size()) == width) {
      row = t;
    } else {
      row = t.substr(0, 2) + std::string(static_cast<std::size_t>(width - 4), t[2]) + t.substr(3);
    }
    const int copies = table.size() == 5 && r == 2 ? height - 4 : 1;
    for (int i = 0; i < copies; ++i) rows.push_back(row);
  }
  return rows;
}

struct FigureCase {
  const char* name;
  bool vertical, box;
  Long w, h;
  Single x1, y1, x2, y2;
  Long left, top, width, height;  // where the figure lands
  std::vector<std::string> table;
};

class Figures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(Figures, MatchTheirPictureTables) {
  const FigureCase& c = GetParam();
  host::Surface s;
  s.SetSize(c.w, c.h);
  s.SetBackColor(kBack);
  SliderState state;
  state.Orientation = c.vertical ? 1 : 0;
  state.SelectRange = c.box ? kTrue : kFalse;
  DrawRange(state, s, c.x1, c.y1, c.x2, c.y2);
  // One pixel of background all round shows that nothing was drawn beyond the figure.
  std::vector<std::string> grid = Expand(c.table, c.width, c.height);
  for (std::string& row : grid) row = "." + row + ".";
  grid.insert(grid.begin(), std::string(grid[0].size(), '.'));
  grid.push_back(std::string(grid[0].size(), '.'));
  EXPECT_TRUE(MatchesGrid(s, grid, kLegend, c.left - 1, c.top - 1)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    DrawRange, Figures,
    ::testing::Values(
        // DrawRange(8, 4, 9, 19) on a control 100 pixels wide: columns 8 to 91, rows 4 to 21.
        FigureCase{"horizontal_box",
                   false,
                   true,
                   100,
                   41,
                   8,
                   4,
                   9,
                   19,
                   8,
                   4,
                   84,
                   18,
                   {"abcde", "fghij", "klhmn", "opqij", "rstde"}},
        // Rows 10 to 13; row 12 keeps the background between its corners.
        FigureCase{"horizontal_groove",
                   false,
                   false,
                   100,
                   41,
                   8,
                   10,
                   9,
                   0,
                   8,
                   10,
                   84,
                   4,
                   {"abcde", "fghij", "op.ij", "rstde"}},
        FigureCase{"horizontal_groove_ignores_y2",
                   false,
                   false,
                   100,
                   41,
                   8,
                   10,
                   9,
                   77,
                   8,
                   10,
                   84,
                   4,
                   {"abcde", "fghij", "op.ij", "rstde"}},
        // Columns 4 to 21, rows 8 to 91.
        FigureCase{"vertical_box",
                   true,
                   true,
                   41,
                   100,
                   4,
                   8,
                   19,
                   9,
                   4,
                   8,
                   18,
                   84,
                   {"afkdi", "bghej", "clhmt", "orqid", "psnje"}},
        FigureCase{"vertical_groove",
                   true,
                   false,
                   41,
                   100,
                   10,
                   8,
                   0,
                   9,
                   10,
                   8,
                   4,
                   84,
                   {"afdi", "bgej", "kl.n", "orid", "psje"}},
        FigureCase{"vertical_groove_ignores_x2",
                   true,
                   false,
                   41,
                   100,
                   10,
                   8,
                   55,
                   9,
                   10,
                   8,
                   4,
                   84,
                   {"afdi", "bgej", "kl.n", "orid", "psje"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DrawRangeNarrow, SegmentsRunBackwardsAndCornersWin) {
  // 19 pixels wide: L = 8, R = 10, so L + 1 and R - 1 are the same column; the corner pixels
  // set later (those of R - 1) overwrite those of L + 1, and nothing else shows.
  host::Surface s;
  s.SetSize(19, 41);
  s.SetBackColor(kBack);
  SliderState state;
  DrawRange(state, s, 8, 10, 9, 0);
  EXPECT_TRUE(
      MatchesGrid(s, {".....", ".ade.", ".fij.", ".oij.", ".rde.", "....."}, kLegend, 7, 9));
  EXPECT_EQ(s.Pixel(9, 10), RGB(248, 248, 244));
}

TEST(DrawRangeColours, AnyNonZeroOrientationIsVerticalAndColourStyleDoesNotMatter) {
  host::Surface a, b;
  for (host::Surface* s : {&a, &b}) {
    s->SetSize(41, 60);
    s->SetBackColor(kBack);
  }
  SliderState vertical;
  vertical.Orientation = 1;
  SliderState other = vertical;
  other.Orientation = 2;
  other.ColorStyle = 2;
  other.Enabled = kFalse;
  DrawRange(vertical, a, 10, 8, 0, 9);
  DrawRange(other, b, 10, 8, 0, 9);
  EXPECT_TRUE(a.Image().SamePixels(b.Image()));
}

}  // namespace
}  // namespace movarix::render
