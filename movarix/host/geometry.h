// Points and rectangles in pixels, as the platform's window functions use them.
#pragma once

#include "movarix/host/automation.h"

namespace movarix::host {

struct Point {
  Long x = 0;
  Long y = 0;
  bool operator==(const Point&) const = default;
};

// Right and bottom are exclusive, as in window rectangles.
struct Rect {
  Long Left = 0;
  Long Top = 0;
  Long Right = 0;
  Long Bottom = 0;
  bool operator==(const Rect&) const = default;
};

// The conversion between pixels and twips (the outer sizes of controls and windows) that the
// hosts of this library use: 15 twips a pixel, 96 pixels to the inch.
inline constexpr Single kTwipsPerPixel = 15;
inline Long TwipsToPixels(Long twips) {
  return DoubleToLong(static_cast<double>(twips) / kTwipsPerPixel);
}
inline Long PixelsToTwips(Long pixels) {
  return DoubleToLong(static_cast<double>(pixels) * kTwipsPerPixel);
}

}  // namespace movarix::host
