// One window's pointer input (the slider's own window or its thumb's), turned into the
// notifications of the control on it the same way for every host: a press, the moves and the
// release as UserControl_MouseDown, _MouseMove and _MouseUp; a click by one rule, a release
// inside the window that took the press; and a lost capture, or the window disabled during a
// press, as the release a pointer gives outside the window. A backend only translates its
// platform's events into these calls.
#pragma once

#include <functional>

#include "movarix/host/automation.h"
#include "movarix/host/control_site.h"
#include "movarix/host/surface.h"

namespace movarix::hostkit {

// A pointer event. `button`: the button of a press or a release (1 left, 2 right, 4 middle);
// `buttons`: the buttons held after the event; `shift`: 1 Shift, 2 Ctrl, 4 Alt; the position
// as `Position`.
template <class Position>
struct PointerEventAt {
  Integer button = 0;
  Integer buttons = 0;
  Integer shift = 0;
  Position x = 0;
  Position y = 0;
};

// A pointer event in the window's pixels, as the control hears of it.
using PointerEvent = PointerEventAt<Single>;

class PointerInput {
 public:
  // The window's size is that of `window`, its surface.
  explicit PointerInput(const host::Surface& window) : window_(window) {}
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // The control that hears of the input; nullptr for none.
  void Attach(host::ControlNotifications* notifications) { notifications_ = notifications; }
  host::ControlNotifications* Notifications() const { return notifications_; }
  const host::Surface& Window() const { return window_; }

  // Runs when a press ends (its last button released, the capture lost), before MouseUp: a
  // platform whose window took the capture for the press releases it here.
  std::function<void()> pressEnded;

  void Press(const PointerEvent& e);
  void Move(const PointerEvent& e);
  // Ends the press when no button is held any more; a release that ends a press inside the
  // window is followed by the click. A button whose press ended with a lost capture had its
  // MouseUp then: its release reaches the control no more, and the moves until then show it
  // up. Once released (or seen up in a move) it is a button like any other again.
  void Release(const PointerEvent& e);
  // The pointer came over the window: the first move over it answers that, so this only notes
  // the place.
  void Enter(const PointerEvent& e);
  // The pointer left the window where the platform sends no more moves (it left the page, the
  // window lost the hover capture): unless a press holds the window, a move where it went, so
  // that the thumb sees it leave.
  void Leave(const PointerEvent& e);
  // The platform took the pointer away during a press (another window or a popup captured it,
  // the platform cancelled the press): the press ends as a release outside the window, at the
  // last place seen when that lies outside, else just outside its top-left corner.
  void CaptureLost();
  // A window disabled during a press loses the press as its capture.
  void EnabledChanged(bool enabled);
  void FocusIn();
  void FocusOut();

  bool Pressed() const { return pressed_; }
  // Within the window's pixels (for the click).
  bool Contains(Single x, Single y) const;

 private:
  // Within the window for the thumb's own tracking: both bounds inclusive.
  bool Over(Single x, Single y) const;
  void Note(const PointerEvent& e);
  void EndPress();
  // The release as the control hears of it.
  void Up(const PointerEvent& e);

  const host::Surface& window_;
  host::ControlNotifications* notifications_ = nullptr;
  bool pressed_ = false;
  Integer lost_ = 0;  // the buttons held when a press ended with its capture lost
  Integer held_ = 0;  // the buttons held after the last event
  Integer pressedButton_ = 0;
  Integer shift_ = 0;
  Single lastX_ = -1, lastY_ = -1;
  bool seen_ = false;
};

}  // namespace movarix::hostkit
