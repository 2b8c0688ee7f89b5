// The X11 screen Qt runs on, for the windows the library makes of its own on Qt's connection to
// the X server: found once per connection.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>

namespace movarix::qt {

struct X11Screen {
  xcb_connection_t* connection = nullptr;
  const xcb_screen_t* screen = nullptr;
  // The screen's pixels are 32-bit words 0x00RRGGBB in the client's byte order.
  bool trueColour32 = false;
  // The server shapes a window's picture and its input apart (SHAPE 1.1 or later).
  bool inputShape = false;
};

// The screen of the display Qt was given, as Qt chooses it; nullptr where Qt does not run on X11.
const X11Screen* QtX11Screen();

// Makes `pixels` (h rows of w words 0x00RRGGBB, one row after the other) the background of
// `window`: a new pixmap of `depth`, filled in as many requests as the server's request length
// asks, set as the window's background and freed at once (the window keeps its own reference),
// and the window cleared to it.
void SetBackgroundPixels(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc,
                         std::uint8_t depth, int w, int h, const std::uint32_t* pixels);

// Runs its work once at the event loop's next round (as the loop wakes, or before it waits),
// however often it is asked in between: the changes of a drag step go out with one write, and
// asking costs no posted event (which would wake the loop with a write of its own).
class NextRound {
 public:
  explicit NextRound(std::function<void()> work) : work_(std::move(work)) {}
  ~NextRound();
  NextRound(const NextRound&) = delete;
  NextRound& operator=(const NextRound&) = delete;
  void Ask();

 private:
  static void RunAsked();
  std::function<void()> work_;
  bool asked_ = false;
};

}  // namespace movarix::qt
