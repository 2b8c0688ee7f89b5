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

}  // namespace movarix::host
