// DrawRange: the track, as a groove 4 pixels across or, with SelectRange, a box 18 pixels
// across, built from one-pixel segments, a filled box and 16 corner pixels in fixed colours.
#pragma once

#include "movarix/host/surface.h"
#include "movarix/model/slider_state.h"

namespace movarix::render {

// Along the track the far end is a margin from the surface's far edge; across it the far side
// is a coordinate, so X2 and Y2 swap roles with the orientation.
void DrawRange(const model::Properties& props, host::Surface& surface, Single X1, Single Y1,
               Single X2, Single Y2);

}  // namespace movarix::render
