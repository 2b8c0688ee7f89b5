#include "movarix/render/tick_rows.h"

#include <cstdint>

#include "movarix/render/geometry.h"

namespace movarix::render {

namespace {

// A point given along the row (p) and across it (c); a vertical row exchanges x and y.
struct RowPen {
  host::Surface& box;
  TickRow row;
  bool vertical;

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

  // Every tick starts at the edge next to the track and grows away from it.
  void Tick(Single p, Long length) const {
    if (row == TickRow::kBottomRight || length == 4) {
      Line(p, 0, p, static_cast<Single>(length), kTickColor);
    } else {
      Line(p, 1, p, static_cast<Single>(length + 1), kTickColor);
    }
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

}  // namespace

OleColor TickBoxBackColor(const SliderState& state, const LayoutRow& row) {
  if (!row.vertical && row.tickStyle == 0 && state.BackStyle != 1) return kMagenta;
  return state.BackColor;
}

void DrawTickRows(errors::Procedure& p, SliderState& state, const LayoutRow& row,
                  Long innerLength, host::Surface& picTicks1, host::Surface& picTicks2) {
  Single& pixelsPerUnit = row.vertical ? state.PixelsPerUnitY : state.PixelsPerUnitX;
  Single tickPos = 2.0f;
  Long skipCount = 0;
  p(200, [&] { state.TickCount = GetITicks(state.Min, state.Max); });
  p(210, [&] {
    pixelsPerUnit = row.vertical ? GetIHeight(innerLength, state.Min, state.Max)
                                 : GetIWidth(innerLength, state.Min, state.Max);
  });
  const OleColor background = TickBoxBackColor(state, row);
  const RowPen pen1{picTicks1, row.box1.row, row.vertical};
  const RowPen pen2{picTicks2, row.box2.row, row.vertical};
  const bool two = row.boxes == 2;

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

  const bool marks = state.SelectRange != kFalse;
  Long startIndex = 0, endIndex = 0;
  if (marks) {
    p(260, [&] { startIndex = AddLong(SubLong(state.SelStart, state.Min), 1); });
    p(270, [&] {
      endIndex = AddLong(SubLong(AddLong(state.SelStart, state.SelLength), state.Min), 1);
    });
  }

  // The body runs at least once, also when TickCount is below 1.
  std::int64_t index = 1;
  do {
    const Long length = (index == 1 || index == state.TickCount) ? 4 : 3;
    p(280, [&] {
      bool draw = state.TickFrequency == 1 || length == 4;
      if (!draw && state.TickFrequency != 0) {
        skipCount = AddLong(skipCount, 1);
        if (skipCount == state.TickFrequency) {
          draw = true;
          skipCount = 0;
        }
      }
      if (draw) {
        if (two) pen2.Tick(tickPos, length);
        pen1.Tick(tickPos, length);
      }
    });
    if (marks) {
      p(290, [&] {
        using Mark = RowPen::Mark;
        Mark mark;
        if (state.SelLength == 0) {
          if (index != startIndex) return;
          mark = Mark::kWhole;
        } else if (index == startIndex) {
          mark = Mark::kStart;
        } else if (index == endIndex) {
          mark = Mark::kEnd;
        } else {
          return;
        }
        pen1.SelectionMark(mark, tickPos, background);
        if (two) pen2.SelectionMark(mark, tickPos, background);
      });
    }
    p(300, [&] { tickPos = DoubleToSingle(static_cast<double>(tickPos) + pixelsPerUnit); });
    if (p.Ended()) return;
    ++index;
  } while (index <= state.TickCount);
}

}  // namespace movarix::render
