/*
 * Draws the slider's track from constant tables whose coordinates are offsets from the figure's
 * four edges. DrawRange picks a table by orientation and SelectRange, works out the edges, and
 * first offers the whole figure to the surface in one call. If an edge is no whole pixel or the
 * surface declines, it replays the same entries one statement at a time. Corner pixels come after
 * the steps in both ways, because some segments run through the corner blocks.
 */
#include "movarix/render/draw_range.h"

#include <array>
#include <span>

#include "movarix/model/module.h"
#include "movarix/render/geometry.h"

namespace movarix::render {

namespace {

// A coordinate of a figure: an offset from one of its edges.
enum class Edge { L, R, T, B };
struct Coord {
  Edge edge;
  int offset;
};
// The order of the steps in a table is the drawing order, and in the fallback it also decides the
// statement number each one runs under.
struct Step {
  bool filledBox;  // otherwise a segment
  Coord x1, y1, x2, y2;
  OleColor color;
};

// With the right edge at column 190, R(-1) is column 189; without an offset the edge itself is
// meant.
constexpr Coord L(int o = 0) { return {Edge::L, o}; }
constexpr Coord R(int o = 0) { return {Edge::R, o}; }
constexpr Coord T(int o = 0) { return {Edge::T, o}; }
constexpr Coord B(int o = 0) { return {Edge::B, o}; }
constexpr Step Seg(Coord x1, Coord y1, Coord x2, Coord y2, OleColor c) {
  return {false, x1, y1, x2, y2, c};
}
constexpr Step Fill(Coord x1, Coord y1, Coord x2, Coord y2, OleColor c) {
  return {true, x1, y1, x2, y2, c};
}

// clang-format off
constexpr std::array kHorizontalBox = {
  Seg(L(2), T(),  R(-1), T(),   RGB(157, 156, 153)),
  Seg(L(),  T(2), L(),   B(),   RGB(152, 151, 148)),
  Seg(L(1), T(2), L(1),  B(),   RGB(236, 235, 228)),
  Seg(L(2), B(-1), R(-1), B(-1), RGB(240, 237, 224)),
  Seg(L(2), B(),  R(-1), B(),   RGB(255, 255, 255)),
  Seg(R(),  T(2), R(),   B(-1), RGB(254, 254, 254)),
  Seg(R(-1), T(2), R(-1), B(-1), RGB(243, 242, 234)),
  Fill(L(2), T(1), R(-2), B(-2), RGB(242, 241, 233)),
};
// No segment covers row T(2), so between the corner blocks that row keeps what the surface already
// held. The vertical groove leaves column L(2) in the same way.
constexpr std::array kHorizontalGroove = {
  Seg(L(2), T(),  R(-1), T(),  RGB(157, 156, 153)),
  Seg(L(2), T(1), R(-1), T(1), RGB(242, 241, 233)),
  Seg(L(2), T(3), R(-1), T(3), RGB(255, 255, 255)),
};
constexpr std::array kVerticalBox = {
  Seg(L(),  T(2), L(),   B(-1), RGB(157, 156, 153)),
  Seg(L(2), T(),  R(),   T(),   RGB(152, 151, 148)),
  Seg(L(1), T(2), L(1),  B(-1), RGB(236, 235, 228)),
  Seg(R(-1), T(2), R(-1), B(-1), RGB(243, 242, 234)),
  Seg(R(),  T(2), R(),   B(-1), RGB(255, 255, 255)),
  Seg(L(2), B(),  R(-1), B(),   RGB(254, 254, 254)),
  Seg(L(2), B(-1), R(-1), B(-1), RGB(240, 237, 224)),
  Fill(L(2), T(1), R(-2), B(-2), RGB(242, 241, 233)),
};
constexpr std::array kVerticalGroove = {
  Seg(L(),  T(2), L(),  B(-1), RGB(152, 151, 148)),
  Seg(L(1), T(2), L(1), B(-1), RGB(236, 235, 228)),
  Seg(L(3), T(2), L(3), B(-1), RGB(254, 254, 254)),
};

// The 2 x 2 blocks at the four corners, set last, in this order.
struct Corner {
  Coord x, y;
  OleColor color;
};
// The groove uses these corners too: there B is T + 3, so the upper and lower blocks fill four
// adjacent rows without overlapping.
constexpr std::array<Corner, 16> kHorizontalCorners = {{
  {L(),   T(),   RGB(221, 220, 213)}, {L(1),  T(),   RGB(192, 192, 188)},
  {L(),   T(1),  RGB(178, 177, 173)}, {L(1),  T(1),  RGB(206, 205, 199)},
  {L(),   B(-1), RGB(156, 156, 153)}, {L(1),  B(-1), RGB(214, 214, 213)},
  {L(),   B(),   RGB(212, 211, 207)}, {L(1),  B(),   RGB(195, 194, 189)},
  {R(-1), T(),   RGB(248, 248, 244)}, {R(),   T(),   RGB(245, 244, 238)},
  {R(-1), T(1),  RGB(247, 246, 241)}, {R(),   T(1),  RGB(250, 250, 247)},
  {R(-1), B(-1), RGB(247, 246, 241)}, {R(),   B(-1), RGB(250, 250, 247)},
  {R(-1), B(),   RGB(248, 248, 244)}, {R(),   B(),   RGB(245, 244, 238)},
}};
// The same sequence of colours as the horizontal table, but each block runs down its columns
// instead of along its rows.
constexpr std::array<Corner, 16> kVerticalCorners = {{
  {L(),   T(),   RGB(221, 220, 213)}, {L(),   T(1),  RGB(192, 192, 188)},
  {L(1),  T(),   RGB(178, 177, 173)}, {L(1),  T(1),  RGB(206, 205, 199)},
  {L(),   B(-1), RGB(156, 156, 153)}, {L(),   B(),   RGB(214, 214, 213)},
  {L(1),  B(-1), RGB(212, 211, 207)}, {L(1),  B(),   RGB(195, 194, 189)},
  {R(-1), T(),   RGB(248, 248, 244)}, {R(-1), T(1),  RGB(245, 244, 238)},
  {R(),   T(),   RGB(247, 246, 241)}, {R(),   T(1),  RGB(250, 250, 247)},
  {R(-1), B(-1), RGB(247, 246, 241)}, {R(-1), B(),   RGB(250, 250, 247)},
  {R(),   B(-1), RGB(248, 248, 244)}, {R(),   B(),   RGB(245, 244, 238)},
}};
// clang-format on

struct Edges {
  // Declared in the order of the brace lists in DrawRange (left, top, right, bottom), which
  // differs from the order of Edge, so At lines them up again before indexing.
  Single L, T, R, B;
  Single At(Coord c) const {
    const Single bases[] = {L, R, T, B};  // in the order of Edge
    return bases[static_cast<int>(c.edge)] + static_cast<Single>(c.offset);
  }
};

// The pixel a coordinate names when it is a whole number well inside the range where a
// Single holds every whole number, so that it and its small offsets are exact.
bool WholePixel(Single v, Long& pixel) {
  // The negated form also turns away NaN, and the test has to precede the cast, which is undefined
  // for a value that a Long cannot hold.
  if (!(v > -1.0e6f && v < 1.0e6f)) return false;
  pixel = static_cast<Long>(v);
  // 20.0 passes, while 20.5 is cut to 20 and no longer matches.
  return static_cast<Single>(pixel) == v;
}

// The steps and corners as one figure, when every edge is a whole pixel (then so is every
// coordinate, edge plus offset): drawn at once (Surface::DrawFigure), the same pixels and
// operations as the statements one by one.
bool DrawAsFigure(host::Surface& surface, const Edges& e, std::span<const Step> steps,
                  std::span<const Corner> corners) {
  using Part = host::Surface::FigurePart;
  std::array<Long, 4> edge;  // in the order of Edge
  if (!WholePixel(e.L, edge[0]) || !WholePixel(e.R, edge[1]) || !WholePixel(e.T, edge[2]) ||
      !WholePixel(e.B, edge[3])) {
    return false;
  }
  const auto at = [&edge](Coord c) { return edge[static_cast<int>(c.edge)] + c.offset; };
  std::array<Part, 32> parts;
  // A box is the largest figure, with 8 steps and 16 corners, 24 parts in all; a table too long
  // for the array would be drawn by the single statements.
  if (steps.size() + corners.size() > parts.size()) return false;
  std::size_t n = 0;
  for (const Step& s : steps) {
    parts[n++] = {s.filledBox ? Part::Kind::kBoxFilled : Part::Kind::kLine,
                  at(s.x1),
                  at(s.y1),
                  at(s.x2),
                  at(s.y2),
                  surface.ResolvedColor(s.color)};
  }
  for (const Corner& c : corners) {
    parts[n++] = {Part::Kind::kPSet, at(c.x), at(c.y), 0, 0, surface.ResolvedColor(c.color)};
  }
  return surface.DrawFigure({parts.data(), n});
}

}  // namespace

void DrawRange(const model::Properties& props, host::Surface& surface, Single X1, Single Y1,
               Single X2, Single Y2) {
  errors::Procedure p(model::kTavrinModule, "DrawRange");
  const bool vertical = props.Orientation != cHorizontal;
  const bool box = props.SelectRange != kFalse;
  Edges e{};
  std::span<const Step> steps;
  p(10, [&] {
    const Single W = static_cast<Single>(surface.ScaleWidth());
    const Single H = static_cast<Single>(surface.ScaleHeight());
    if (!vertical) {
      // On a surface 200 pixels wide, X1 = 8 and X2 = 8 make the track run from column 8 to 192.
      // The groove ignores Y2 and ends at Y1 + 3; a box with Y1 = 10 and Y2 = 25 covers rows 10 to
      // 27, 18 in all.
      e = {X1, Y1, W - X2, box ? Y2 + 2 : Y1 + 3};
      steps = box ? std::span<const Step>(kHorizontalBox) : kHorizontalGroove;
    } else {
      e = {X1, Y1, box ? X2 + 2 : X1 + 3, H - Y2};
      steps = box ? std::span<const Step>(kVerticalBox) : kVerticalGroove;
    }
  });
  const std::span<const Corner> corners =
      vertical ? std::span<const Corner>(kVerticalCorners) : kHorizontalCorners;
  bool drawn = false;
  p(20, [&] { drawn = DrawAsFigure(surface, e, steps, corners); });
  if (drawn || p.Ended()) return;
  // Numbering starts again at 20, the number the figure call used, and rises by ten through both
  // loops: a box has its steps at 20 to 90 and its corners at 100 to 250.
  Long line = 20;
  for (const Step& s : steps) {
    p(line, [&] {
      if (s.filledBox) {
        surface.BoxFilled(e.At(s.x1), e.At(s.y1), e.At(s.x2), e.At(s.y2), s.color);
      } else {
        surface.Line(e.At(s.x1), e.At(s.y1), e.At(s.x2), e.At(s.y2), s.color);
      }
    });
    line += 10;
  }
  for (const Corner& c : corners) {
    p(line, [&] { surface.PSet(e.At(c.x), e.At(c.y), c.color); });
    line += 10;
  }
}

}  // namespace movarix::render
