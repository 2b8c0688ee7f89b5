#include "movarix/hostkit/pointer_router.h"

#include <cmath>

namespace movarix::hostkit {

bool ThumbShowsPixel(const host::Surface& thumb, Long x, Long y) {
  const host::Picture& shown = thumb.BackgroundPicture();
  const host::Picture& mask = thumb.ShapePicture();
  if (shown.IsNone() || x < 0 || y < 0 || x >= thumb.ScaleWidth() || y >= thumb.ScaleHeight()) {
    return false;
  }
  if (x >= shown.Width() || y >= shown.Height()) return false;
  return !(x < mask.Width() && y < mask.Height() && mask.At(x, y) == thumb.MaskColor());
}

bool SurfaceTakesPointer(const host::Surface& surface, Long x, Long y) {
  if (x < 0 || y < 0 || x >= surface.ScaleWidth() || y >= surface.ScaleHeight()) return false;
  return !(surface.Transparent() && surface.IsTransparentAt(x, y));
}

namespace {
// The whole pixel a fractional position lies in.
Long Floor(double v) { return DoubleToLong(std::floor(v)); }
}  // namespace

PointerInput* PointerRouter::InputOf(PointerTarget target) {
  switch (target) {
    case PointerTarget::kSlider: return &windows_.SliderInput();
    case PointerTarget::kThumb: return windows_.ThumbInput();
    case PointerTarget::kNone: break;
  }
  return nullptr;
}

PointerTarget PointerRouter::TargetAt(double x, double y) {
  const PointerTarget capture = windows_.Capture();
  if (capture == PointerTarget::kThumb && windows_.ThumbInput() != nullptr) return capture;
  if (capture == PointerTarget::kSlider) return capture;
  // While a button is held every event goes to the window that took its press, a press of
  // another button too.
  if (pressed_ != PointerTarget::kNone) return pressed_;
  const Long px = Floor(x), py = Floor(y);
  if (PointerInput* thumb = windows_.ThumbInput()) {
    const host::Point at = windows_.ThumbAt();
    if (ThumbShowsPixel(thumb->Window(), px - at.x, py - at.y)) return PointerTarget::kThumb;
  }
  if (SurfaceTakesPointer(windows_.SliderInput().Window(), px, py)) return PointerTarget::kSlider;
  return PointerTarget::kNone;
}

PointerEvent PointerRouter::In(PointerTarget target, const RoutedEvent& e) {
  PointerEvent out{e.button, e.buttons, e.shift, static_cast<Single>(e.x),
                   static_cast<Single>(e.y)};
  if (target == PointerTarget::kThumb) {
    const host::Point at = windows_.ThumbAt();
    out.x = static_cast<Single>(e.x - at.x);
    out.y = static_cast<Single>(e.y - at.y);
  }
  return out;
}

void PointerRouter::Press(const RoutedEvent& e) {
  const PointerTarget t = TargetAt(e.x, e.y);
  if (pressed_ == PointerTarget::kNone) pressed_ = t;
  if (PointerInput* input = InputOf(t)) input->Press(In(t, e));
}

void PointerRouter::Move(const RoutedEvent& e) {
  const PointerTarget t = TargetAt(e.x, e.y);
  if (PointerInput* input = InputOf(t)) input->Move(In(t, e));
}

void PointerRouter::Release(const RoutedEvent& e) {
  const PointerTarget t = TargetAt(e.x, e.y);
  if ((e.buttons & 7) == 0) pressed_ = PointerTarget::kNone;
  if (PointerInput* input = InputOf(t)) input->Release(In(t, e));
}

void PointerRouter::CaptureLost() {
  const PointerTarget t = pressed_;
  pressed_ = PointerTarget::kNone;
  if (PointerInput* input = InputOf(t)) input->CaptureLost();
}

void PointerRouter::Disabled() {
  const PointerTarget t = pressed_;
  pressed_ = PointerTarget::kNone;
  if (PointerInput* input = InputOf(t)) input->EnabledChanged(false);
}

}  // namespace movarix::hostkit
