// The one rule by which a host shows a fractional position of the control's (the thumb's place,
// the origin of the tooltip's text): the nearest whole pixel, halves to the even one, the
// rounding of every float-to-integer conversion of the library.
#pragma once

#include "movarix/host/automation.h"

namespace movarix::hostkit {

inline Long WholePixel(Single position) { return DoubleToLong(static_cast<double>(position)); }

}  // namespace movarix::hostkit
