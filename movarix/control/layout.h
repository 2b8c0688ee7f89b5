// Where the value tooltip goes beside the thumb: a pure function of the thumb's screen
// rectangle, the thumb's size and the tooltip's size (all pixels).
#pragma once

#include "movarix/host/geometry.h"

namespace movarix::control {

inline constexpr Long kToolTipGap = 4;

// Halves round to the even pixel; bottom + 4 and right + 4 raise Overflow past the Long range.
host::Point ToolTipPosition(Long orientation, Long textPosition, const host::Rect& thumbRect,
                            Single thumbWidth, Single thumbHeight, double tipWidth,
                            double tipHeight);

}  // namespace movarix::control
