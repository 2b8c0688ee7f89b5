/*
 * Runs one drawing pass over the control's surface and its two tick surfaces, or reuses the result
 * of the last. DrawSlider compares the current inputs and surface versions with the memo; without
 * a match DrawContent paints while a log records the surfaces' operations. Then the thumb is
 * placed, the memo is stored or dropped, and the focus rectangle and transparency follow. The site
 * hears of the pass's start before any drawing and of its end after all of it.
 */
#include "movarix/render/draw_slider.h"

#include <array>

#include "movarix/model/module.h"
#include "movarix/render/draw_range.h"
#include "movarix/render/geometry.h"
#include "movarix/render/layout_table.h"
#include "movarix/render/tick_rows.h"

namespace movarix::render {

namespace {

PassMemo::Inputs InputsOf(const model::Properties& props, const model::Flags& flags,
                          const host::Surface& surface, TickLoop loop) {
  PassMemo::Inputs in;
  in.loop = static_cast<int>(loop);
  in.Orientation = props.Orientation;
  in.TickStyle = props.TickStyle;
  in.TickFrequency = props.TickFrequency;
  in.BackStyle = props.BackStyle;
  in.Min = props.Min;
  in.Max = props.Max;
  in.SelectRange = props.SelectRange;
  // Without SelectRange both selection values stay zero, so a change to SelStart that shows
  // nowhere does not cost a full pass.
  if (props.SelectRange != kFalse) {
    in.SelStart = props.SelStart;
    in.SelLength = props.SelLength;
  }
  in.BackColor = props.BackColor;
  // Compared beside the raw value because a system colour keeps its OleColor when the colour
  // behind it changes.
  in.backRgb = surface.ResolvedColor(props.BackColor);
  in.ShowFocusRect = props.ShowFocusRect;
  in.HasFocus = flags.HasFocus;
  return in;
}

// The surfaces of `t` in the memo's order.
std::array<host::Surface*, 3> SurfacesOf(const PassTargets& t) {
  return {&t.surface, &t.picTicks1, &t.picTicks2};
}

// Whether the memo holds the result of a pass with these inputs on these surfaces, unchanged
// since.
bool Reusable(const PassMemo& memo, const PassMemo::Inputs& inputs, const PassTargets& t) {
  if (!memo.valid || memo.log.mixed || !(memo.inputs == inputs)) return false;
  const auto surfaces = SurfacesOf(t);
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    // A version that differs means the surface was changed after the memo was stored, so its
    // pixels can no longer be relied on.
    if (memo.surfaces[i] != surfaces[i] || memo.versions[i] != surfaces[i]->Version()) return false;
    if (memo.log.gate != nullptr && surfaces[i]->Env().gate != memo.log.gate) return false;
  }
  // Last because it has an effect: it passes the logged operations to the gate, which may happen
  // only once everything else matches. If the gate refuses, the pass draws in full.
  return memo.log.gate == nullptr || memo.log.gate->EnterAll(memo.log.operations);
}

// Notes the operations of the pass's surfaces in a log from Start until it is gone.
class LoggingSurfaces {
 public:
  // Attaches nothing yet, so a reused pass leaves the stored log intact for the next one.
  explicit LoggingSurfaces(const PassTargets& t) : surfaces_(SurfacesOf(t)) {}
  void Start(host::GateLog& log) {
    log.Clear();
    for (host::Surface* s : surfaces_) s->SetGateLog(&log);
  }
  // DrawSlider closes this scope before statement 120, which keeps the thumb's placement and all
  // later drawing out of the log.
  ~LoggingSurfaces() {
    for (host::Surface* s : surfaces_) s->SetGateLog(nullptr);
  }
  LoggingSurfaces(const LoggingSurfaces&) = delete;
  LoggingSurfaces& operator=(const LoggingSurfaces&) = delete;

 private:
  std::array<host::Surface*, 3> surfaces_;
};

// Statements 30 to 110: the empty surface in the background colour, the track, the tick boxes
// copied beside it (or, without tick boxes, the measures they refresh).
void DrawContent(errors::Procedure& p, const model::Properties& props, model::Measures& measures,
                 const PassTargets& t, const LayoutRow* row, TickLoop loop) {
  host::Surface& surface = t.surface;
  p(30, [&] { surface.SetMaskPicture({}); });
  p(40, [&] { surface.SetPicture({}); });
  p(50, [&] { surface.Cls(); });
  // kMagenta is also the mask colour set at statement 140, so background that nothing covers drops
  // out of a transparent control.
  p(60,
    [&] { surface.SetBackColor(props.BackStyle == cUndurchsichtig ? props.BackColor : kMagenta); });
  // With no layout row for this orientation and tick style, the surface stays plain background and
  // the measures keep their old values.
  if (row == nullptr || p.Ended()) return;
  const bool sel = props.SelectRange != kFalse;
  const auto& a = sel ? row->rangeSel : row->range;
  p(70, [&] {
    DrawRange(props, surface, static_cast<Single>(a[0]), static_cast<Single>(a[1]),
              static_cast<Single>(a[2]), static_cast<Single>(a[3]));
  });
  const Long innerLength = row->vertical ? surface.ScaleHeight() : surface.ScaleWidth();
  if (row->boxes > 0) {
    // Has to run before statements 80 and 90, which copy the images of the tick surfaces it draws.
    DrawTickRows(p, props, measures, *row, innerLength, t.picTicks1, t.picTicks2, loop);
    p(80, [&] {
      surface.PaintPicture(t.picTicks1.Image(),
                           static_cast<Single>(sel ? row->box1.xSel : row->box1.x),
                           static_cast<Single>(sel ? row->box1.ySel : row->box1.y));
    });
    if (row->boxes == 2) {
      p(90, [&] {
        surface.PaintPicture(t.picTicks2.Image(),
                             static_cast<Single>(sel ? row->box2.xSel : row->box2.x),
                             static_cast<Single>(sel ? row->box2.ySel : row->box2.y));
      });
    }
  } else {
    // No tick box, but the same measures the tick rows refresh.
    p(100, [&] { measures.TickCount = GetITicks(props.Min, props.Max); });
    p(110, [&] {
      if (row->vertical) {
        measures.PixelsPerUnitY = GetIHeight(innerLength, props.Min, props.Max);
      } else {
        measures.PixelsPerUnitX = GetIWidth(innerLength, props.Min, props.Max);
      }
    });
  }
}

}  // namespace

void DrawSlider(const model::Properties& props, const model::Flags& flags,
                model::Measures& measures, const PassTargets& t, TickLoop loop) {
  errors::Procedure p(model::kTavrinModule, "DrawSlider");
  host::Surface& surface = t.surface;
  // Leaves before PassBegins, so a suppressed pass reports neither a start nor an end to the site
  // and does not yield.
  p(10, [&] {
    if (IsTrue(flags.SuppressDraw)) p.Exit();
  });
  if (p.Ended()) return;
  PassMemo* memo = t.memo;
  // Compared again after the drawing, to notice failures that nested procedures such as DrawRange
  // report under their own names, even if this procedure has not ended.
  const std::uint64_t failuresBefore = errors::FailureCount();
  PassMemo::Inputs inputs;
  if (memo != nullptr) inputs = InputsOf(props, flags, surface, loop);
  const LayoutRow* row = FindLayout(props.Orientation, props.TickStyle);
  bool reuse = false;
  {
    LoggingSurfaces logging(t);
    // An opaque, empty surface in the background colour, or the last pass's result.
    p(20, [&] {
      t.site.PassBegins();
      if (memo != nullptr) {
        reuse = Reusable(*memo, inputs, t);  // then its operations have passed the gate
        if (reuse) return;
        // Dropped before the first drawing step, so a pass cut short cannot leave a memo that
        // still looks usable.
        memo->valid = false;
        logging.Start(memo->log);
      }
      surface.SetTransparent(false);
    });
    if (!reuse) DrawContent(p, props, measures, t, row, loop);
  }
  // A reused pass skips DrawContent, so the measures it would have refreshed come from the memo;
  // of the two pixel measures only the one for the row's orientation is written.
  if (reuse && memo->measured && row != nullptr) {
    measures.TickCount = memo->TickCount;
    (row->vertical ? measures.PixelsPerUnitY : measures.PixelsPerUnitX) = memo->pixelsPerUnit;
  }
  if (row != nullptr) {
    p(120, [&] {
      const Single cross = props.SelectRange != kFalse ? row->crossSel : row->cross;
      if (row->vertical) {
        t.thumb.SetLeft(cross);
      } else {
        t.thumb.SetTop(cross);
      }
    });
  }

  const bool focusRect = IsTrue(props.ShowFocusRect) && IsTrue(flags.HasFocus);
  if (memo != nullptr) {
    if (p.Ended() || errors::FailureCount() != failuresBefore) {
      memo->valid = false;  // a pass that failed runs in full next time
    } else if (!reuse && !focusRect && props.BackStyle != cTransparent) {
      // Nothing failed and nothing is drawn after the thumb's placement: keep the result.
      memo->valid = true;
      memo->inputs = inputs;
      const auto surfaces = SurfacesOf(t);
      for (std::size_t i = 0; i < surfaces.size(); ++i) {
        memo->surfaces[i] = surfaces[i];
        // Read after the drawing, so that any later change to a surface makes Reusable fail.
        memo->versions[i] = surfaces[i]->Version();
      }
      memo->measured = row != nullptr;
      memo->TickCount = measures.TickCount;
      memo->pixelsPerUnit =
          row != nullptr && row->vertical ? measures.PixelsPerUnitY : measures.PixelsPerUnitX;
    }
  }
  p(130, [&] {
    if (focusRect) {
      measures.FocusRect = host::Rect{0, 0, surface.ScaleWidth(), surface.ScaleHeight()};
      surface.DrawFocusRect(measures.FocusRect);
    }
  });
  // The image is taken as mask and picture while the surface is still opaque. The next full pass
  // undoes this in statements 20 to 40: transparency off, then both pictures emptied.
  if (props.BackStyle == cTransparent) {
    p(140, [&] { surface.SetMaskColor(kMagenta); });
    p(150, [&] { surface.SetMaskPicture(surface.Image()); });
    p(160, [&] { surface.SetPicture(surface.Image()); });
    p(170, [&] { surface.SetTransparent(true); });
  }
  // The yield comes last because handlers that run during it may change the state or start another
  // pass; by then the memo and the measures are complete.
  p(180, [&] {
    t.site.PassEnded();
    t.site.DoEvents();
  });
}

}  // namespace movarix::render
