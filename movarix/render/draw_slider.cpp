#include "movarix/render/draw_slider.h"

#include "movarix/model/module.h"
#include "movarix/render/draw_range.h"
#include "movarix/render/geometry.h"
#include "movarix/render/layout_table.h"
#include "movarix/render/tick_rows.h"

namespace movarix::render {

void DrawSlider(const model::Properties& props, const model::Flags& flags,
                model::Measures& measures, const PassTargets& t, TickLoop loop) {
  errors::Procedure p(model::kTavrinModule, "DrawSlider");
  host::Surface& surface = t.surface;
  p(10, [&] {
    if (IsTrue(flags.SuppressDraw)) p.Exit();
  });
  // An opaque, empty surface in the background colour.
  p(20, [&] {
    t.site.PassBegins();
    surface.SetTransparent(false);
  });
  p(30, [&] { surface.SetMaskPicture({}); });
  p(40, [&] { surface.SetPicture({}); });
  p(50, [&] { surface.Cls(); });
  p(60,
    [&] { surface.SetBackColor(props.BackStyle == cUndurchsichtig ? props.BackColor : kMagenta); });

  if (const LayoutRow* row = FindLayout(props.Orientation, props.TickStyle);
      row != nullptr && !p.Ended()) {
    const bool sel = props.SelectRange != kFalse;
    const auto& a = sel ? row->rangeSel : row->range;
    p(70, [&] {
      DrawRange(props, surface, static_cast<Single>(a[0]), static_cast<Single>(a[1]),
                static_cast<Single>(a[2]), static_cast<Single>(a[3]));
    });
    const Long innerLength = row->vertical ? surface.ScaleHeight() : surface.ScaleWidth();
    if (row->boxes > 0) {
      DrawTickRows(p, props, measures, *row, innerLength, t.picTicks1, t.picTicks2, loop);
      p(80, [&] {
        surface.PaintPicture(t.picTicks1.Image(), static_cast<Single>(sel ? row->box1.xSel : row->box1.x),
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
    p(120, [&] {
      const Single cross = sel ? row->crossSel : row->cross;
      if (row->vertical) {
        t.thumb.SetLeft(cross);
      } else {
        t.thumb.SetTop(cross);
      }
    });
  }

  p(130, [&] {
    if (IsTrue(props.ShowFocusRect) && IsTrue(flags.HasFocus)) {
      measures.FocusRect = host::Rect{0, 0, surface.ScaleWidth(), surface.ScaleHeight()};
      surface.DrawFocusRect(measures.FocusRect);
    }
  });
  if (props.BackStyle == cTransparent) {
    p(140, [&] { surface.SetMaskColor(kMagenta); });
    p(150, [&] { surface.SetMaskPicture(surface.Image()); });
    p(160, [&] { surface.SetPicture(surface.Image()); });
    p(170, [&] { surface.SetTransparent(true); });
  }
  p(180, [&] {
    t.site.PassEnded();
    t.site.DoEvents();
  });
}

}  // namespace movarix::render
