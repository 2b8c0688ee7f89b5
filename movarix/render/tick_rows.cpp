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
      const unsigned rows = ((1u << last) - 1) & ~((1u << first) - 1);
      if (!Cover(covered, rows, static_cast<double>(p))) return;
      box.LineAcrossPixel(covered.column, first, last, vertical, tickRgb);  // rounded once
      return;
    }
    box.LineAcross(p, first, last, vertical, tickRgb);
  }
  // Whether a tick of `rows` at `at` is drawn where `covered` is what the last ticks left; if
  // so, `covered` becomes what it leaves, its column the one it is drawn at.
  static bool Cover(Covered& covered, unsigned rows, double at) {
    if (at > covered.above && at < covered.below) {
      if ((rows & ~covered.rows) == 0) return false;
      covered.rows |= rows;
      return true;
    }
    const Long column = DoubleToLong(at);  // as the raster rounds it
    covered.rows = column == covered.column ? covered.rows | rows : rows;
    covered.column = column;
    covered.above = column - 0.5;
    covered.below = column + 0.5;
    return true;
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

// A Single position's binade, for a positive step: P = p0 u with p0 a whole number in
// [2^23, 2^24) and u = 2^exponent; while the exact sums stay below 2^24 u, each step adds d
// units exactly, so the positions `steps` steps on and before are p0 + j d.
struct Binade {
  int exponent = 0;
  std::int64_t p0 = 0, d = 0, steps = 0;
  double unit = 0;
};

bool BinadeOf(Single pos, Single step, Binade& b) {
  if (!(step > 0) || !(pos >= 1.0f) || !(pos < 0x1p30f)) return false;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &pos, sizeof bits);
  b.exponent = static_cast<int>((bits >> 23) & 0xFF) - 150;
  b.p0 = static_cast<std::int64_t>((bits & 0x7FFFFF) | 0x800000);
  b.unit = std::ldexp(1.0, b.exponent);
  constexpr std::int64_t kUnits = std::int64_t{1} << 24;
  const double stepUnits = static_cast<double>(step) * std::ldexp(1.0, -b.exponent);  // exact
  if (!(stepUnits < static_cast<double>(kUnits))) return false;
  const auto q = static_cast<std::int64_t>(stepUnits);
  const double fraction = stepUnits - static_cast<double>(q);
  if (fraction == 0.5) return false;  // a tie: the even neighbour decides, step by step
  b.d = fraction < 0.5 ? q : q + 1;
  const std::int64_t room = kUnits - q - b.p0;  // a step from P stays exact while P + q < 2^24
  if (b.d <= 0 || room <= 0) return false;
  b.steps = (room + b.d - 1) / b.d;
  return true;
}

// Rows with many positions to a column (TickFrequency 1 or more): from `index` up to `limit`
// (the next mark or the last tick), the ticks are drawn column by column. After a tick, the
// positions that follow it in its column draw nothing, so the next one drawn is the first
// position past the column's end that the counter lets through: within a binade that is one
// division, found in closed form however many positions the column holds. Each position that
// draws goes through the same rule as the statements (RowPen::Cover); the columns of a run are
// drawn with their operations passed to the gate at once. It stops where the gate cannot take
// them so, where the two boxes would differ or the position could fail, and the statements go
// on from there with the state stepping would give.
void DrawDenseColumns(Long frequency, const RowPen& pen1, RowPen::Covered& covered1,
                      const RowPen* pen2, RowPen::Covered& covered2, Single step,
                      std::int64_t limit, std::int64_t& index, Single& tickPos, Long& skipCount) {
  if (frequency < 1 || !(step > 0)) return;
  if (frequency > 1 && !(skipCount >= 0 && skipCount < frequency)) return;
  if (pen2 != nullptr && pen2->box.Env().gate != pen1.box.Env().gate) return;
  constexpr std::size_t kRun = 128;  // two boxes pass at most 256 operations at once
  constexpr int kLooseSteps = 64;    // positions stepped one by one in a run, at most
  const unsigned rows1 = pen1.InnerRows(), rows2 = pen2 != nullptr ? pen2->InnerRows() : 0;
  const std::int64_t f = frequency;
  std::array<Long, kRun> columns;
  while (index < limit) {
    RowPen::Covered c1 = covered1, c2 = covered2;
    std::int64_t idx = index;
    Single pos = tickPos;
    Long skip = skipCount;
    std::size_t n = 0;
    int loose = 0;
    // Whether c1 and c2 hold one column, whose inner rows they both cover, and the position
    // lies past its start: then a position is covered exactly when it lies before its end.
    bool known = (rows1 & ~c1.rows) == 0 && static_cast<double>(pos) > c1.above &&
                 (pen2 == nullptr || (c2.column == c1.column && (rows2 & ~c2.rows) == 0));
    // The position `idx` as the statements take it: its tick if the counter lets it through
    // and it is not covered, then the next position. False, with nothing changed, where the
    // statements must take it.
    const auto stepOne = [&]() -> bool {
      if (!(pos >= 1.0f && pos <= 1.0e9f) || ++loose > kLooseSteps) return false;
      const Single next = pos + step;
      if (!std::isfinite(next)) return false;
      Long s = skip;
      bool drawn = true;
      if (f > 1) {
        drawn = ++s == frequency;
        if (drawn) s = 0;
      }
      if (drawn) {
        RowPen::Covered t1 = c1, t2 = c2;
        const double at = static_cast<double>(pos);
        const bool d1 = RowPen::Cover(t1, rows1, at);
        const bool d2 = pen2 != nullptr ? RowPen::Cover(t2, rows2, at) : d1;
        if (d1 != d2 || (pen2 != nullptr && d1 && t1.column != t2.column)) return false;
        if (d1) {
          if (n == kRun) return false;
          columns[n++] = t1.column;
          c1 = t1;
          c2 = t2;
          known = true;
          loose = 0;
        }
      }
      skip = s;
      ++idx;
      pos = next;
      return true;
    };
    while (idx < limit) {
      Binade b;
      if (!known) {
        if (!stepOne()) break;
        continue;
      }
      // A position that no longer moves, or a step that is a tie of half a unit: stepped.
      if (!BinadeOf(pos, step, b) || b.exponent > -1 || b.exponent < -41) break;
      // Within the binade, position idx + k is p0 + k d units of u, for k up to b.steps. The
      // counter lets through the positions k = r + m f (m = 0, 1, ...), which lie at
      // base + m D units. The column c ends at c + 0.5, (2c + 1) 2^shift units; a position P
      // rounds to its pixel as P / 2^(shift + 1), halves to even.
      const int shift = -1 - b.exponent;
      const std::int64_t half = std::int64_t{1} << shift, mask = 2 * half - 1;
      const std::int64_t kLimit = std::min(b.steps, limit - idx);  // the last one steps out
      const std::int64_t r = f > 1 ? f - 1 - skip : 0;
      const std::int64_t bigD = f * b.d, base = b.p0 + r * b.d;
      const double perD = 1.0 / static_cast<double>(bigD);
      // The first m whose position lies at or past `end`: ceil((end - base) / D), from an
      // estimate that is exact or one below.
      const auto firstFrom = [&](std::int64_t end) {
        const std::int64_t a = end - base;
        if (a <= 0) return std::int64_t{0};
        const auto q = static_cast<std::int64_t>(static_cast<double>(a) * perD);
        return q + (q * bigD < a ? 1 : 0);
      };
      const auto pixelOf = [&](std::int64_t at) {
        const std::int64_t pixel = at >> (shift + 1), rest = at & mask;
        return pixel + (rest > half || (rest == half && (pixel & 1) != 0) ? 1 : 0);
      };
      std::int64_t m = 0, k = r, drawnTo = 0;  // drawnTo: the position after the last tick
      Long column = c1.column;
      bool moved = false;                  // a tick went to a column of its own
      const bool dense = bigD < 2 * half;  // the next tick lands in the next column
      // With m below mLimit a tick lies before kLimit; a column is W = 2 half units wide.
      const std::int64_t mLimit = kLimit <= r ? 0 : (kLimit - r + f - 1) / f;
      const std::int64_t qW = dense ? 2 * half / bigD : 0, rW = dense ? 2 * half % bigD : 0;
      for (;;) {
        if (dense) {
          // While no position falls on a column's end, each column after c0 holds the next
          // tick: with a_i = end(c0 + i) - base and m_i = ceil(a_i / D), the next column's end
          // is W units on, so m_(i+1) and the remainder m D - a follow by additions.
          const std::int64_t c0 = column, a0 = (2 * c0 + 1) * half - base;
          std::int64_t mi = firstFrom(a0 + base), rem = mi * bigD - a0, i = 0, last = 0;
          if (mi >= m && rem >= 0 && rem < bigD) {
            for (; mi < mLimit && n + 1 < kRun; ++i) {
              const std::int64_t c = c0 + i;
              if (rem == 0 && (c & 1) == 0) {
                // On the column's end, which rounds back to the even column: drawn there
                // again, and the position after it holds the next column's tick.
                if (mi + 1 >= mLimit) break;
                columns[n++] = static_cast<Long>(c);
                columns[n++] = static_cast<Long>(c + 1);
                last = mi + 1;
              } else {
                columns[n++] = static_cast<Long>(c + 1);
                last = mi;
              }
              const bool carry = rem < rW;
              mi += qW + (carry ? 1 : 0);
              rem += (carry ? bigD : 0) - rW;
            }
          }
          if (i > 0) {
            column = static_cast<Long>(c0 + i);
            moved = true;
            m = last + 1;
            drawnTo = r + last * f + 1;
          }
        }
        if (n == kRun) break;
        const std::int64_t mi = std::max(m, firstFrom((2 * std::int64_t{column} + 1) * half));
        k = r + mi * f;
        if (k >= kLimit) break;
        const std::int64_t pixel = pixelOf(base + mi * bigD);
        moved = moved || pixel != column;
        column = static_cast<Long>(pixel);
        columns[n++] = column;
        m = mi + 1;
        drawnTo = k + 1;
      }
      if (drawnTo > 0) {  // as RowPen::Cover leaves both boxes
        loose = 0;
        for (auto [c, rows] : {std::pair{&c1, rows1}, std::pair{&c2, rows2}}) {
          if (moved) c->rows = rows;
          c->column = column;
          c->above = column - 0.5;
          c->below = column + 0.5;
        }
        if (f > 1) skip = 0;
      }
      // The positions before the next tick, the binade's last position or the limit only
      // count.
      const std::int64_t next =
          n == kRun ? drawnTo
                    : r + std::max(m, firstFrom((2 * std::int64_t{column} + 1) * half)) * f;
      const std::int64_t j = std::max(drawnTo, std::min(next, kLimit));
      if (f > 1) skip = static_cast<Long>((skip + (j - drawnTo)) % f);
      pos = static_cast<Single>(static_cast<double>(b.p0 + j * b.d) * b.unit);  // exact
      idx += j;
      if (n == kRun || idx >= limit || !stepOne())
        break;  // the tick, or the step into the next binade
    }
    // Positions that only count need nothing of the gate.
    if (n > 0) {
      if (!pen1.box.GateAll("Surface.Line", pen2 != nullptr ? 2 * n : n)) return;
      const std::span<const Long> run(columns.data(), n);
      if (pen2 != nullptr) pen2->InnerTicksAt(run);
      pen1.InnerTicksAt(run);
    }
    const bool drew = n > 0 && idx > index;
    covered1 = c1;
    covered2 = c2;
    index = idx;
    tickPos = pos;
    skipCount = skip;
    if (!drew) return;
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
      if (loop == TickLoop::kSkipCovered) {
        std::int64_t limit = tickCount;
        if (m.marks && m.start >= index) limit = std::min<std::int64_t>(limit, m.start);
        if (m.marks && m.end >= index) limit = std::min<std::int64_t>(limit, m.end);
        DrawDenseColumns(props.TickFrequency, pen1, covered1, two ? &pen2 : nullptr, covered2,
                         pixelsPerUnit, limit, index, tickPos, skipCount);
      }
    }
  } while (index <= tickCount);
}

}  // namespace movarix::render
