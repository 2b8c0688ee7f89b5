// The layout of the drawing pass: for each orientation and tick style, the DrawRange
// arguments, where the tick boxes are copied, and the thumb's position across the track.
#pragma once

#include <array>

#include "movarix/host/automation.h"
#include "movarix/model/enums.h"

namespace movarix::render {

// Which row a tick box carries: the one below (vertical: right of) the track, whose edge next to
// the track is c = 0, or the one above (left of) it, whose edge next to the track is c = 3.
enum class TickRow { kBottomRight, kTopLeft };

struct BoxPlacement {
  TickRow row;
  Long x, y;        // copy point
  Long xSel, ySel;  // copy point with SelectRange
};

struct LayoutRow {
  bool vertical;
  Long tickStyle;
  std::array<Long, 4> range;     // X1, Y1, X2, Y2
  std::array<Long, 4> rangeSel;  // the same with SelectRange
  int boxes;                     // 0, 1 (picTicks1) or 2 (picTicks1 and picTicks2)
  BoxPlacement box1, box2;
  Single cross, crossSel;  // S.Top (horizontal) or S.Left (vertical)
};

// clang-format off
inline constexpr std::array<LayoutRow, 8> kLayout = {{
  // horizontal
  {false, cBottomRight, {8, 10, 9, 0}, {8, 4, 9, 19},  1, {TickRow::kBottomRight, 11, 25, 11, 27}, {}, 2, 3},
  {false, cNoTicks,     {8, 10, 9, 0}, {8, 4, 9, 19},  0, {},                                      {}, 2, 3},
  {false, cTopLeft,     {8, 20, 9, 0}, {8, 14, 9, 29}, 1, {TickRow::kTopLeft, 11, 5, 11, 5},       {}, 10, 11},
  {false, cBoth,        {8, 19, 9, 0}, {8, 13, 9, 28}, 2, {TickRow::kTopLeft, 11, 5, 11, 5},
                                                      {TickRow::kBottomRight, 11, 33, 11, 33},    10, 10},
  // vertical
  {true, cBottomRight,  {10, 8, 0, 9}, {4, 8, 19, 9},   1, {TickRow::kBottomRight, 25, 11, 27, 11}, {}, 2, 3},
  {true, cNoTicks,      {10, 8, 0, 9}, {4, 8, 19, 9},   0, {},                                      {}, 2, 3},
  {true, cTopLeft,      {20, 8, 0, 9}, {14, 8, 29, 9},  1, {TickRow::kTopLeft, 5, 11, 5, 11},       {}, 10, 11},
  {true, cBoth,         {19, 8, 0, 9}, {13, 8, 28, 9},  2, {TickRow::kTopLeft, 5, 11, 5, 11},
                                                      {TickRow::kBottomRight, 33, 11, 35, 11},    10, 10},
}};
// clang-format on

// The row for an orientation (cHorizontal, anything else vertical) and a tick style, or
// nullptr for a tick style outside the four of cTickStyle.
inline const LayoutRow* FindLayout(Long orientation, Long tickStyle) {
  for (const LayoutRow& row : kLayout) {
    if (row.vertical == (orientation != cHorizontal) && row.tickStyle == tickStyle) return &row;
  }
  return nullptr;
}

}  // namespace movarix::render
