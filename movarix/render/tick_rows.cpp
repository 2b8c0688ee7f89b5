#include "movarix/render/tick_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <utility>

#include "movarix/render/geometry.h"

namespace movarix::render {

namespace {

// A point given along the row (p) and across it (c); a vertical row exchanges x and y.
struct RowPen {
  host::Surface& box;
  TickRow row;
  bool vertical;
  OleColor tickRgb;  // the tick colour, resolved once for the row

  void Line(Single p1, Single c1, Single p2, Single c2, OleColor color) const {
    if (vertical) {
      box.Line(c1, p1, c2, p2, color);
    } else {
      box.Line(p1, c1, p2, c2, color);
    }
  }
  void PSet(Single p, Single c, OleColor color) const {
    if (vertical) {
      box.PSet(c, p, color);
    } else {
      box.PSet(p, c, color);
    }
  }

  // Every tick starts at the edge next to the track and grows away from it. `covered` is the
  // column and the rows (bit c for row c) that the last tick drawn left in the tick colour;
  // a tick inside them changes no pixel and is left out unless every tick is drawn.
  struct Covered {
    Long column = std::numeric_limits<Long>::min();
    unsigned rows = 0;
    // Positions strictly between these round to `column`: no need to round them again.
    double above = 0, below = 0;
  };
  void Tick(Single p, Long length, TickLoop loop, Covered& covered) const {
    const bool fromEdge = row == TickRow::kBottomRight || length == 4;
    const Long first = fromEdge ? 0 : 1, last = fromEdge ? length : length + 1;
    if (loop != TickLoop::kEveryTick) {
      const double at = static_cast<double>(p);
      const unsigned rows = ((1u << last) - 1) & ~((1u << first) - 1);
      if (at > covered.above && at < covered.below) {
        if ((rows & ~covered.rows) == 0) return;
        covered.rows |= rows;
      } else {
        const Long column = DoubleToLong(at);  // as the raster rounds it
        covered.rows = column == covered.column ? covered.rows | rows : rows;
        covered.column = column;
        covered.above = column - 0.5;
        covered.below = column + 0.5;
      }
      box.LineAcrossPixel(covered.column, first, last, vertical, tickRgb);  // rounded once
      return;
    }
    box.LineAcross(p, first, last, vertical, tickRgb);
  }

  // Inner ticks at whole-pixel columns, their operations passed with GateAll.
  void InnerTicksAt(std::span<const Long> columns) const {
    const bool fromEdge = row == TickRow::kBottomRight;
    box.DrawAcrossEach(columns, fromEdge ? 0 : 1, fromEdge ? 3 : 4, vertical, tickRgb);
  }

  // The rows an inner (3-pixel) tick covers.
  unsigned InnerRows() const { return row == TickRow::kBottomRight ? 0b0111u : 0b1110u; }
  // Whether an inner tick at `at` would change no pixel.
  static bool InnerTickCovered(const Covered& c, unsigned rows, double at) {
    return at > c.above && at < c.below && (rows & ~c.rows) == 0;
  }

  enum class Mark { kWhole, kStart, kEnd };
  // A black triangle pointing at the track: two lines, the apex, and (p, 3) in colour B.
  void SelectionMark(Mark mark, Single p, OleColor background) const {
    const Single a1 = mark == Mark::kEnd ? p : p - 2;
    const Single a2 = mark == Mark::kStart ? p + 1 : p + 3;
    const Single b1 = mark == Mark::kEnd ? p : p - 1;
    const Single b2 = mark == Mark::kStart ? p + 1 : p + 2;
    const bool bottomRight = row == TickRow::kBottomRight;
    Line(a1, bottomRight ? 2 : 0, a2, bottomRight ? 2 : 0, kMarkColor);
    Line(b1, 1, b2, 1, kMarkColor);
    PSet(p, bottomRight ? 0 : 2, kMarkColor);
    PSet(p, 3, background);
  }
};

// Whether an inner position (not the first or the last) draws its tick: TickFrequency 1 draws
// every one, 0 none; otherwise the positions passed are counted and every TickFrequency-th one
// draws. The counter passes the Long range as an overflow (6).
bool InnerTickDrawn(Long frequency, Long& skipCount) {
  if (frequency == 1) return true;
  if (frequency == 0) return false;
  skipCount = AddLong(skipCount, 1);
  if (skipCount != frequency) return false;
  skipCount = 0;
  return true;
}

}  // namespace

OleColor TickBoxBackColor(const model::Properties& props, const LayoutRow& row) {
  if (!row.vertical && row.tickStyle == cBottomRight && props.BackStyle != cUndurchsichtig) {
    return kMagenta;
  }
  return props.BackColor;
}

namespace {

// The positions of the selection marks, as tick indices (1 for Min).
struct MarkIndices {
  bool marks;
  Long start, end;
};

// Within one binade [2^(e-1), 2^e) a Single accumulation of a constant step moves by the same
// amount every time: the step rounded to the binade's unit u (exact in units of u, as long as
// the exact sum stays below 2^e and the step is no tie of half a unit). So the positions of
// the next run are p0 + j * d, and both the end of the column the last tick covers and the
// next position whose tick the counter lets through are found by arithmetic.
struct QuietRun {
  std::int64_t positions = 0;  // to pass; 0 when this does not apply or the loop stops here
  Single pos = 0;              // the position after them, as the step-by-step sums give it
};

QuietRun CountQuietPositions(Long frequency, Single step, Single pos, Long skip,
                             std::int64_t allowed, bool covered, double coveredBelow) {
  if (allowed <= 0 || !(step > 0) || !(pos >= std::numeric_limits<Single>::min()) ||
      !std::isfinite(pos)) {
    return {};
  }
  if (frequency > 1 && !(skip >= 0 && skip < frequency)) return {};
  // pos = P0 u with P0 a whole number in [2^23, 2^24) and u a power of two.
  std::uint32_t bits = 0;  // the Single's bits (memcpy: not every C++ library has bit_cast)
  static_assert(sizeof bits == sizeof pos);
  std::memcpy(&bits, &pos, sizeof bits);
  const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 150;  // u = 2^exponent
  const std::int64_t p0 = static_cast<std::int64_t>((bits & 0x7FFFFF) | 0x800000);
  constexpr std::int64_t kUnits = std::int64_t{1} << 24;  // the binade ends at 2^24 u
  constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
  const auto power = [](int k) { return std::ldexp(1.0, k); };  // 2^k as a double, exact
  const double unit = power(exponent);
  const double stepUnits = static_cast<double>(step) * power(-exponent);  // exact
  if (!(stepUnits < static_cast<double>(kUnits))) return {};
  const auto q = static_cast<std::int64_t>(stepUnits);  // its floor
  const double fraction = stepUnits - static_cast<double>(q);
  if (fraction == 0.5) return {};  // a tie: the even neighbour decides, step by step
  const std::int64_t d = fraction < 0.5 ? q : q + 1;
  // The steps that stay in the binade: from P while P + q < 2^24 units, ceil(room / d) of
  // them. The division is left out where a product shows the other limits come first.
  const std::int64_t room = kUnits - q - p0;
  if (d > 0 && room <= 0) return {};
  const auto binadeSteps = [&] { return d > 0 ? (room + d - 1) / d : kNever; };
  // The positions still inside the column the last tick covers: P_j < below. The column's end
  // c + 0.5 is (2c + 1) 2^(shift) units of u: whole, unless the unit is large.
  std::int64_t inColumn = 0;
  const int shift = -exponent - 1;
  const double twiceBelow = 2 * coveredBelow;
  if (!covered) {
    // nothing is covered
  } else if (shift >= 0 && shift <= 40 && std::abs(twiceBelow) < 0x1p20) {
    const std::int64_t below = static_cast<std::int64_t>(twiceBelow) * (std::int64_t{1} << shift);
    if (below > p0) inColumn = d == 0 ? kNever : (below - p0 + d - 1) / d;
  } else if (const double below = std::ceil(coveredBelow * power(-exponent));
             below > static_cast<double>(p0)) {
    if (d == 0) {
      inColumn = kNever;
    } else {
      const double estimate = std::ceil((below - static_cast<double>(p0)) / static_cast<double>(d));
      const std::int64_t inBinade = binadeSteps();
      inColumn = static_cast<std::int64_t>(std::min(estimate, static_cast<double>(inBinade) + 1));
      const auto at = [&](std::int64_t j) { return static_cast<double>(p0 + j * d); };
      while (inColumn > 0 && at(inColumn - 1) >= below) --inColumn;
      while (inColumn <= inBinade && at(inColumn) < below) ++inColumn;
    }
  }
  // Past the column, the first position whose tick the counter lets through stops the loop.
  std::int64_t stop = kNever;
  if (frequency == 1) {
    stop = inColumn;
  } else if (frequency > 1 && inColumn != kNever) {
    const std::int64_t f = frequency;
    stop = inColumn + (f - (skip + inColumn + 1) % f) % f;
  }
  std::int64_t n = std::min(stop, allowed);
  // n <= ceil(room / d) exactly when (n - 1) d < room.
  if (d > 0 && n > 0 && (n - 1 > kUnits || (n - 1) * d >= room)) n = std::min(n, binadeSteps());
  if (frequency < 0) n = std::min<std::int64_t>(n, std::numeric_limits<Long>::max() - skip);
  if (n <= 0) return {};
  return {n, static_cast<Single>(static_cast<double>(p0 + n * d) * unit)};  // exact
}

// The tick loop's fast path: from `index`, the positions that only move the skip counter and
// the position (inner ticks thinned out or already covered, no mark, no overflow) run here
// without drawing calls; it stops at the first that would draw anything, which then goes
// through the pass's statements. Runs of such positions are counted in closed form
// (CountQuietPositions); what is left is stepped one position at a time.
void SkipQuietTicks(const model::Properties& props, Long tickCount, Single pixelsPerUnit,
                    const MarkIndices& m, const RowPen& pen1, const RowPen::Covered& covered1,
                    const RowPen* pen2, const RowPen::Covered& covered2, bool closedForm,
                    std::int64_t& index, Single& tickPos, Long& skipCount) {
  const Long frequency = props.TickFrequency;
  const unsigned rows1 = pen1.InnerRows(), rows2 = pen2 != nullptr ? pen2->InnerRows() : 0;
  // Whether an inner tick at `at` would change no pixel in either box.
  const auto covered = [&](Single at) {
    return RowPen::InnerTickCovered(covered1, rows1, static_cast<double>(at)) &&
           (pen2 == nullptr || RowPen::InnerTickCovered(covered2, rows2, static_cast<double>(at)));
  };
  // The column both boxes' last ticks cover, if an inner tick there changes nothing.
  const bool rowsCovered =
      (rows1 & ~covered1.rows) == 0 && (pen2 == nullptr || (rows2 & ~covered2.rows) == 0);
  const double above = pen2 == nullptr ? covered1.above : std::max(covered1.above, covered2.above);
  const double below = pen2 == nullptr ? covered1.below : std::min(covered1.below, covered2.below);
  // The positions before the next mark or the last tick.
  const auto limit = [&] {
    std::int64_t l = tickCount;
    if (m.marks && m.start >= index) l = std::min<std::int64_t>(l, m.start);
    if (m.marks && m.end >= index) l = std::min<std::int64_t>(l, m.end);
    return l;
  };
  Single pos = tickPos;
  Long skip = skipCount;
  while (index < tickCount && (!m.marks || (index != m.start && index != m.end))) {
    if (skip == std::numeric_limits<Long>::max()) break;  // the statement reports it
    Long nextSkip = skip;
    if (InnerTickDrawn(frequency, nextSkip) && !covered(pos)) break;
    const bool inColumn = rowsCovered && static_cast<double>(pos) > above;
    if (const QuietRun run = !closedForm ? QuietRun{}
                                         : CountQuietPositions(frequency, pixelsPerUnit, pos, skip,
                                                               limit() - index, inColumn, below);
        run.positions > 0) {
      const std::int64_t n = run.positions;
      pos = run.pos;
      index += n;
      if (frequency > 1) {
        skip = static_cast<Long>((skip + n) % frequency);
      } else if (frequency < 0) {
        skip = static_cast<Long>(skip + n);
      }
      continue;
    }
    const Single next = pos + pixelsPerUnit;
    if (!std::isfinite(next)) break;
    skip = nextSkip;
    ++index;
    // Once the step is below half a unit of the position's last place, the position no
    // longer moves: every position up to the next mark or the last tick repeats this one
    // but for the skip counter, which advances by their count. That holds while a tick
    // drawn here would be covered, or when no inner tick is drawn at all (a frequency
    // below 1: 0 counts nothing, a negative one is never reached by the counter).
    if (next == pos && (frequency <= 0 || covered(pos))) {
      std::int64_t steps = std::max<std::int64_t>(limit() - index, 0);
      if (frequency != 0 && frequency != 1) {
        if (frequency > 0 && skip < frequency) {
          skip = static_cast<Long>((skip + steps) % frequency);
        } else {  // the counter only grows: up to its overflow, which the statement reports
          steps = std::min<std::int64_t>(steps, std::numeric_limits<Long>::max() - skip);
          skip = static_cast<Long>(skip + steps);
        }
      }
      index += steps;
    }
    pos = next;
  }
  tickPos = pos;
  skipCount = skip;
}

// With TickFrequency 1 and two pixels or more between positions every inner tick is drawn on
// a column of its own. Those from `index` up to `limit` (the next mark or the last tick) are
// drawn here as runs: the same lines as one by one, each run's operations passed to the gate
// at once. It stops where the gate cannot take them so, or where the position could fail,
// and the statements go on from there.
void DrawTickRun(const RowPen& pen1, RowPen::Covered& covered1, const RowPen* pen2,
                 RowPen::Covered& covered2, Single step, std::int64_t limit, std::int64_t& index,
                 Single& tickPos) {
  constexpr std::size_t kRun = 128;  // two boxes pass at most 256 operations at once
  if (pen2 != nullptr && pen2->box.Env().gate != pen1.box.Env().gate) return;
  std::array<Long, kRun> columns;
  while (index < limit) {
    std::size_t n = 0;
    Single pos = tickPos;
    while (n < kRun && index + static_cast<std::int64_t>(n) < limit) {
      if (!(pos >= -1.0e9f && pos <= 1.0e9f)) break;
      const Single next = pos + step;
      if (!std::isfinite(next)) break;
      columns[n++] = DoubleToLong(static_cast<double>(pos));  // as the raster rounds it
      pos = next;
    }
    if (n == 0 || !pen1.box.GateAll("Surface.Line", pen2 != nullptr ? 2 * n : n)) return;
    const std::span<const Long> run(columns.data(), n);
    if (pen2 != nullptr) pen2->InnerTicksAt(run);
    pen1.InnerTicksAt(run);
    for (auto [pen, covered] : {std::pair{&pen1, &covered1}, std::pair{pen2, &covered2}}) {
      if (pen == nullptr) continue;
      covered->column = columns[n - 1];
      covered->rows = pen->InnerRows();
      covered->above = covered->column - 0.5;
      covered->below = covered->column + 0.5;
    }
    index += static_cast<std::int64_t>(n);
    tickPos = pos;
  }
}

}  // namespace

void DrawTickRows(errors::Procedure& p, const model::Properties& props, model::Measures& measures,
                  const LayoutRow& row, Long innerLength, host::Surface& picTicks1,
                  host::Surface& picTicks2, TickLoop loop) {
  Single& pixelsPerUnit = row.vertical ? measures.PixelsPerUnitY : measures.PixelsPerUnitX;
  Single tickPos = 2.0f;
  Long skipCount = 0;
  p(200, [&] { measures.TickCount = GetITicks(props.Min, props.Max); });
  p(210, [&] {
    pixelsPerUnit = row.vertical ? GetIHeight(innerLength, props.Min, props.Max)
                                 : GetIWidth(innerLength, props.Min, props.Max);
  });
  const OleColor background = TickBoxBackColor(props, row);
  const RowPen pen1{picTicks1, row.box1.row, row.vertical, picTicks1.ResolvedColor(kTickColor)};
  const RowPen pen2{picTicks2, row.box2.row, row.vertical, picTicks2.ResolvedColor(kTickColor)};
  const bool two = row.boxes == 2;
  RowPen::Covered covered1, covered2;

  // Each box is cleared, sized (length, then thickness 4) and filled with colour B.
  for (host::Surface* box : {&picTicks1, two ? &picTicks2 : nullptr}) {
    if (box == nullptr) break;
    p(220, [&] { box->Cls(); });
    p(230, [&] {
      const Long length = AddLong(AddLong(SubLong(innerLength, kBothMargins), 1), 4);
      if (row.vertical) {
        box->SetHeight(length);
      } else {
        box->SetWidth(length);
      }
    });
    p(240, [&] {
      if (row.vertical) {
        box->SetWidth(4);
      } else {
        box->SetHeight(4);
      }
    });
    p(250, [&] { box->SetBackColor(background); });
  }
  if (p.Ended()) return;

  MarkIndices m{props.SelectRange != kFalse, 0, 0};
  if (m.marks) {
    p(260, [&] { m.start = AddLong(SubLong(props.SelStart, props.Min), 1); });
    p(270,
      [&] { m.end = AddLong(SubLong(AddLong(props.SelStart, props.SelLength), props.Min), 1); });
  }

  // The body runs at least once, also when TickCount is below 1.
  const Long& tickCount = measures.TickCount;
  std::int64_t index = 1;
  do {
    const Long length = (index == 1 || index == tickCount) ? 4 : 3;
    p(280, [&] {
      // The end ticks are always drawn and not counted.
      if (length == 4 || InnerTickDrawn(props.TickFrequency, skipCount)) {
        if (two) pen2.Tick(tickPos, length, loop, covered2);
        pen1.Tick(tickPos, length, loop, covered1);
      }
    });
    if (m.marks) {
      p(290, [&] {
        using Mark = RowPen::Mark;
        Mark mark;
        if (props.SelLength == 0) {
          if (index != m.start) return;
          mark = Mark::kWhole;
        } else if (index == m.start) {
          mark = Mark::kStart;
        } else if (index == m.end) {
          mark = Mark::kEnd;
        } else {
          return;
        }
        // A mark paints over ticks: what the last tick covered is no longer known.
        covered1 = covered2 = {};
        pen1.SelectionMark(mark, tickPos, background);
        if (two) pen2.SelectionMark(mark, tickPos, background);
      });
    }
    p(300, [&] { tickPos = AddSingle(tickPos, pixelsPerUnit); });
    if (p.Ended()) return;
    ++index;
    // Two pixels or more apart, every tick lands on a column of its own: with TickFrequency 1
    // no position is quiet, and the ticks up to the next mark or the last one form a run.
    const bool ownColumns = props.TickFrequency == 1 && pixelsPerUnit >= 2;
    if (ownColumns && loop == TickLoop::kSkipCovered) {
      std::int64_t limit = tickCount;
      if (m.marks && m.start >= index) limit = std::min<std::int64_t>(limit, m.start);
      if (m.marks && m.end >= index) limit = std::min<std::int64_t>(limit, m.end);
      DrawTickRun(pen1, covered1, two ? &pen2 : nullptr, covered2, pixelsPerUnit, limit, index,
                  tickPos);
    }
    if (loop != TickLoop::kEveryTick && !ownColumns) {
      SkipQuietTicks(props, tickCount, pixelsPerUnit, m, pen1, covered1, two ? &pen2 : nullptr,
                     covered2, loop == TickLoop::kSkipCovered, index, tickPos, skipCount);
    }
  } while (index <= tickCount);
}

}  // namespace movarix::render
