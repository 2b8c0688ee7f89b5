// Pointer routing for a host without a window system of its own (the browser, the headless
// host): it takes the pointer in the slider's pixels and hands each event to one of the
// slider's two windows the way a window system does: to the window that holds the capture,
// else, while a button is held, to the one that took its press (a press of another button
// too), else to the visible pixel under the pointer (the thumb's pixels that are not its key
// colour, then the slider's opaque ones). Each window's input then goes through its
// PointerInput.
#pragma once

#include "movarix/host/geometry.h"
#include "movarix/hostkit/pointer_input.h"

namespace movarix::hostkit {

enum class PointerTarget { kNone, kSlider, kThumb };

// Whether the thumb whose surface is `thumb` shows a pixel at (x, y) of its own: inside its
// picture and not of the key colour in its mask.
bool ThumbShowsPixel(const host::Surface& thumb, Long x, Long y);
// Whether the slider's surface takes the pointer at (x, y): inside it and, for a transparent
// surface, not at one of its transparent pixels.
bool SurfaceTakesPointer(const host::Surface& surface, Long x, Long y);

// What the router asks of the host at each event: the two windows' input and where the thumb
// stands, and which of them holds the platform's capture.
class RoutedWindows {
 public:
  virtual ~RoutedWindows() = default;
  virtual PointerInput& SliderInput() = 0;
  // nullptr before the thumb exists.
  virtual PointerInput* ThumbInput() = 0;
  // The thumb's place in the slider's pixels (the whole pixels it shows at).
  virtual host::Point ThumbAt() = 0;
  virtual PointerTarget Capture() = 0;
};

// A pointer event in the slider's pixels, as fractions: each window's position is taken from
// it in one step, so that the thumb's and the slider's agree with each other.
using RoutedEvent = PointerEventAt<double>;

class PointerRouter {
 public:
  explicit PointerRouter(RoutedWindows& windows) : windows_(windows) {}

  void Press(const RoutedEvent& e);
  void Move(const RoutedEvent& e);
  void Release(const RoutedEvent& e);
  // The host lost the pointer during a press: the pressed window ends it as a release outside.
  void CaptureLost();
  // The slider was disabled: a press it held ends as a lost capture, and nothing is pressed.
  void Disabled();

  PointerTarget Pressed() const { return pressed_; }
  // The window an event at (x, y) goes to now.
  PointerTarget TargetAt(double x, double y);

 private:
  PointerInput* InputOf(PointerTarget target);
  // `e` in the pixels of `target`'s window.
  PointerEvent In(PointerTarget target, const RoutedEvent& e);

  RoutedWindows& windows_;
  PointerTarget pressed_ = PointerTarget::kNone;
};

}  // namespace movarix::hostkit
