// DrawSlider: one complete drawing pass of the slider: background, track, tick rows with the
// selection marks, the thumb's position across the track, the focus rectangle, transparency.
#pragma once

#include "movarix/host/control_site.h"
#include "movarix/render/slider_state.h"
#include "movarix/render/tick_rows.h"

namespace movarix::render {

// What the pass draws on and moves.
struct PassTargets {
  host::Surface& surface;  // the control's own surface
  host::Surface& picTicks1;
  host::Surface& picTicks2;
  host::ChildSite& thumb;   // its Top (horizontal) or Left (vertical) is set
  host::ControlSite& site;  // for the yield at the end of the pass
};

void DrawSlider(SliderState& state, const PassTargets& targets,
                TickLoop loop = TickLoop::kSkipCovered);

}  // namespace movarix::render
