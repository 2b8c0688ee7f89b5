#include "movarix/hostkit/pointer_input.h"

namespace movarix::hostkit {

bool PointerInput::Contains(Single x, Single y) const {
  return x >= 0 && y >= 0 && x < static_cast<Single>(window_.ScaleWidth()) &&
         y < static_cast<Single>(window_.ScaleHeight());
}

bool PointerInput::Over(Single x, Single y) const {
  return x >= 0 && y >= 0 && static_cast<double>(x) <= window_.ScaleWidth() &&
         static_cast<double>(y) <= window_.ScaleHeight();
}

void PointerInput::Note(const PointerEvent& e) {
  lastX_ = e.x;
  lastY_ = e.y;
  shift_ = e.shift;
  held_ = e.buttons;
  seen_ = true;
}

void PointerInput::Press(const PointerEvent& e) {
  Note(e);
  lost_ &= ~e.button;
  if (!pressed_) {
    pressed_ = true;
    pressedButton_ = e.button;
  }
  if (notifications_ != nullptr) notifications_->UserControl_MouseDown(e.button, e.shift, e.x, e.y);
}

void PointerInput::Move(const PointerEvent& e) {
  Note(e);
  lost_ &= e.buttons;  // released where this window did not see it
  if (notifications_ != nullptr)
    notifications_->UserControl_MouseMove(e.buttons & ~lost_, e.shift, e.x, e.y);
}

void PointerInput::EndPress() {
  pressed_ = false;
  if (pressEnded) pressEnded();
}

void PointerInput::Release(const PointerEvent& e) {
  Note(e);
  const bool gone = (lost_ & e.button) != 0;
  lost_ &= e.buttons;
  if (!gone) Up(e);
}

void PointerInput::Up(const PointerEvent& e) {
  // A button lost with an earlier press no longer holds this one.
  const bool ends = pressed_ && (e.buttons & ~lost_ & 7) == 0;
  const bool click = ends && Contains(e.x, e.y);
  if (ends) EndPress();
  if (notifications_ == nullptr) return;
  notifications_->UserControl_MouseUp(e.button, e.shift, e.x, e.y);
  // The release may have let the control go: ask again who listens.
  if (click && notifications_ != nullptr) notifications_->UserControl_Click();
}

void PointerInput::Enter(const PointerEvent& e) { Note(e); }

void PointerInput::Leave(const PointerEvent& e) {
  if (pressed_ || !seen_ || !Over(lastX_, lastY_) || Over(e.x, e.y)) return;
  Move(e);
}

void PointerInput::CaptureLost() {
  if (!pressed_) return;
  PointerEvent release;
  release.button = pressedButton_;
  release.buttons = 0;
  release.shift = shift_;
  if (seen_ && !Over(lastX_, lastY_)) {
    release.x = lastX_;
    release.y = lastY_;
  } else {
    release.x = -1;
    release.y = -1;
  }
  lost_ |= (held_ | pressedButton_) & 7;
  Note(release);
  Up(release);
}

void PointerInput::EnabledChanged(bool enabled) {
  if (!enabled) CaptureLost();
}

void PointerInput::FocusIn() {
  if (notifications_ != nullptr) notifications_->UserControl_EnterFocus();
}

void PointerInput::FocusOut() {
  if (notifications_ != nullptr) notifications_->UserControl_ExitFocus();
}

}  // namespace movarix::hostkit
