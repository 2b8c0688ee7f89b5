// The X11 screen Qt runs on, for the windows the library makes of its own on Qt's connection to
// the X server: found once per connection.
#pragma once

#include <xcb/xcb.h>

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

}  // namespace movarix::qt
