// The size a host whose toolkit lays the control out (a layout, a CSS box, MoveWindow) gives
// the control: never a length below the shortest the control draws, so that a box too small
// for it shows the control clipped instead of making its drawing pass fail.
#pragma once

#include "movarix/model/enums.h"
#include "movarix/render/geometry.h"

namespace movarix::hostkit {

// The shortest inner length the drawing pass accepts: its two margins and the thumb's track.
inline constexpr int kSmallestLength = 21;
inline constexpr int kThickness = static_cast<int>(render::kThickness);

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The control's size in pixels for a laid-out box of `box` pixels: the length along the
// orientation at least kSmallestLength, the thickness as the box has it (the control snaps it).
inline PixelSize LaidOutSize(PixelSize box, cOrientation orientation) {
  PixelSize size = box;
  int& length = orientation == cVertical ? size.height : size.width;
  if (length < kSmallestLength) length = kSmallestLength;
  return size;
}

}  // namespace movarix::hostkit
