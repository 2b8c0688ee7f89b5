// The control's pixels on a Win32 screen of any DPI: each becomes a square of a whole number of
// device pixels (hostkit::EnlargementFactor of DPI / 96), never blended, and lengths, pointer
// positions and window rectangles pass between device pixels and control pixels. At factor 1
// (up to 191 DPI) a control pixel is a device pixel and nothing converts.
#pragma once

#include <windows.h>

namespace movarix::win32 {

// The whole factor of `window`'s DPI: GetDpiForWindow where user32 has it, else the
// LOGPIXELSX of the window's device context.
int FactorOf(HWND window);

// The factor of the screen's coordinates (the cursor, window rectangles, the tooltip's place):
// the system DPI's, read once.
int ScreenFactor();

// The control pixel that holds device coordinate `device` (rounded towards minus infinity).
constexpr long ToControl(long device, int factor) {
  if (factor == 1) return device;
  return device >= 0 ? device / factor : -((-device + factor - 1) / factor);
}

// The first device coordinate of control pixel `pixels`, or the device length of a length.
constexpr long ToDevice(long pixels, int factor) { return pixels * factor; }

// `r` (control pixels) in device pixels.
inline RECT ToDevice(const RECT& r, int factor) {
  return {ToDevice(r.left, factor), ToDevice(r.top, factor), ToDevice(r.right, factor),
          ToDevice(r.bottom, factor)};
}

}  // namespace movarix::win32
