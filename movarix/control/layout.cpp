// Tavrin's geometry: the measures, the thumb's place along the track, the tooltip's place
// beside the thumb and the fixed thickness of 41 pixels.
#include "movarix/control/layout.h"

#include "movarix/control/tavrin.h"
#include "movarix/host/platform.h"
#include "movarix/model/module.h"
#include "movarix/render/draw_slider.h"
#include "movarix/render/geometry.h"
#include "movarix/tooltip/tooltip.h"

namespace movarix {

namespace {
using errors::Procedure;
constexpr const errors::Module& kModule = model::kTavrinModule;
}  // namespace

host::Point control::ToolTipPosition(Long orientation, Long textPosition, const host::Rect& r,
                                     Single thumbWidth, Single thumbHeight, double tipWidth,
                                     double tipHeight) {
  double x = 0, y = 0;
  if (orientation == cHorizontal) {
    x = (r.Left + static_cast<double>(thumbWidth) / 2) - tipWidth / 2;
    y = textPosition == cAboveLeft ? r.Top - tipHeight - kToolTipGap
                                   : static_cast<double>(AddLong(r.Bottom, kToolTipGap));
  } else {
    x = textPosition == cAboveLeft ? r.Left - tipWidth - kToolTipGap
                                   : static_cast<double>(AddLong(r.Right, kToolTipGap));
    y = (r.Top + static_cast<double>(thumbHeight) / 2) - tipHeight / 2;
  }
  return host::Point{DoubleToLong(x), DoubleToLong(y)};
}

Long Tavrin::GetITicks() { return render::GetITicks(state_.Min, state_.Max); }

Single Tavrin::GetIWidth() {
  return render::GetIWidth(site_.UserSurface().ScaleWidth(), state_.Min, state_.Max);
}

Single Tavrin::GetIHeight() {
  return render::GetIHeight(site_.UserSurface().ScaleHeight(), state_.Min, state_.Max);
}

void Tavrin::MeasureIfUnmeasured(bool horizontal) {
  Single& pixelsPerUnit = horizontal ? state_.PixelsPerUnitX : state_.PixelsPerUnitY;
  if (pixelsPerUnit == 0) pixelsPerUnit = horizontal ? GetIWidth() : GetIHeight();
}

void Tavrin::SetSliderPos() {
  Procedure p(kModule, "SetSliderPos", calls_);
  Long k = 0;
  p(10, [&] {
    if (state_.PixelsPerUnitX > render::kRecomputeThreshold) state_.PixelsPerUnitX = GetIWidth();
  });
  p(20, [&] {
    if (state_.PixelsPerUnitY > render::kRecomputeThreshold) state_.PixelsPerUnitY = GetIHeight();
  });
  p(30, [&] {
    k = state_.Min > 0 ? SubLong(state_.Value, state_.Min)
                       : AddLong(state_.Value, AbsLong(state_.Min));
  });
  p(40, [&] {
    // In double precision from the single-precision step, handed over unrounded.
    if (state_.Orientation == cHorizontal) {
      const double width = static_cast<double>(thumbSite_.Width()) / thumbSite_.TwipsPerPixelX();
      thumbSite_.SetLeft(DoubleToSingle((render::kTrackMargin - width / 2) +
                                        static_cast<double>(state_.PixelsPerUnitX) * k));
    } else {
      const double height = static_cast<double>(thumbSite_.Height()) / thumbSite_.TwipsPerPixelY();
      thumbSite_.SetTop(DoubleToSingle((render::kTrackMargin - height / 2) +
                                       static_cast<double>(state_.PixelsPerUnitY) * k));
    }
  });
}

void Tavrin::SetToolTipPos() {
  Procedure p(kModule, "SetToolTipPos", calls_);
  double tipW = 0, tipH = 0;
  host::Point at;
  p(10, [&] { state_.ScreenRect = host::CurrentPlatform().windows->GetWindowRect(thumb_.hwnd()); });
  p(20, [&] {
    tooltip::frmToolTip& tip = ToolTip();
    tipW = static_cast<double>(tip.Window().Width()) / tip.Window().TwipsPerPixelX();
    tipH = static_cast<double>(tip.Window().Height()) / tip.Window().TwipsPerPixelY();
  });
  p(30, [&] {
    const Single thumbW =
        static_cast<Single>(static_cast<double>(thumbSite_.Width()) / thumbSite_.TwipsPerPixelX());
    const Single thumbH =
        static_cast<Single>(static_cast<double>(thumbSite_.Height()) / thumbSite_.TwipsPerPixelY());
    at = control::ToolTipPosition(state_.Orientation, state_.TextPosition, state_.ScreenRect,
                                  thumbW, thumbH, tipW, tipH);
  });
  p(40, [&] {
    host::CurrentPlatform().windows->SetWindowPos(ToolTip().Window().Hwnd(), host::kHwndTopMost,
                                                  at.x, at.y, 0, 0,
                                                  host::kSwpNoSize | host::kSwpNoActivate);
  });
}

void Tavrin::UserControl_Resize() {
  Procedure p(kModule, "UserControl_Resize", calls_);
  p.Ignoring(20, [&] { ClearSurface(); });
  p.Ignoring(30, [&] {
    const Long thickness = DoubleToLong(static_cast<double>(render::kThickness) *
                                        static_cast<double>(site_.TwipsPerPixelY()));
    if (Orientation() == cHorizontal) {
      site_.SetHeight(thickness);
    } else {
      site_.SetWidth(thickness);
    }
  });
  p(40, [&] { DrawSlider(); });
  p(50, [&] { SetSliderPos(); });
}

void Tavrin::HoldDrawing() { drawingHeld_ = true; }

void Tavrin::ResumeDrawing() {
  Procedure p(kModule, "ResumeDrawing", calls_);
  p(10, [&] { drawingHeld_ = false; });
  p(20, [&] { DrawSlider(); });
  p(30, [&] { SetSliderPos(); });
}

void Tavrin::DrawSlider() {
  if (drawingHeld_) return;
  render::DrawSlider(state_, render::PassTargets{site_.UserSurface(), picTicks1_, picTicks2_,
                                                 thumbSite_, site_, &lastPass_});
}

}  // namespace movarix
