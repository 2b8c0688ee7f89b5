// DrawSlider: one complete drawing pass of the slider: background, track, tick rows with the
// selection marks, the thumb's position across the track, the focus rectangle, transparency.
#pragma once

#include "movarix/host/control_site.h"
#include "movarix/model/slider_state.h"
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

// The pass reads the properties and the flags and writes only the measures.
void DrawSlider(const model::Properties& props, const model::Flags& flags,
                model::Measures& measures, const PassTargets& targets,
                TickLoop loop = TickLoop::kSkipCovered);
inline void DrawSlider(model::SliderState& state, const PassTargets& targets,
                       TickLoop loop = TickLoop::kSkipCovered) {
  DrawSlider(state, state, state, targets, loop);
}

}  // namespace movarix::render
