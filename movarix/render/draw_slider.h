// DrawSlider: one complete drawing pass of the slider: background, track, tick rows with the
// selection marks, the thumb's position across the track, the focus rectangle, transparency.
#pragma once

#include <cstdint>

#include "movarix/host/control_site.h"
#include "movarix/model/slider_state.h"
#include "movarix/render/tick_rows.h"

namespace movarix::render {

// What a pass keeps so that the next pass with the same inputs reuses its pixels instead of
// drawing them again. Only a pass that failed nowhere and drew nothing after placing the thumb
// (no focus rectangle, an opaque background) is kept; a pass that reuses it still tells the
// site where it begins and ends, places the thumb, passes the same operations to the gate (all
// at once, or it draws everything when the gate cannot take them so) and yields.
struct PassMemo {
  // Everything the pixels and the measures of a pass depend on.
  struct Inputs {
    Long Orientation = 0, TickStyle = 0, TickFrequency = 0, BackStyle = 0, Min = 0, Max = 0;
    Long SelStart = 0, SelLength = 0;  // only with SelectRange
    OleColor BackColor = 0, backRgb = 0;
    Boolean SelectRange = kFalse, ShowFocusRect = kFalse, HasFocus = kFalse;
    int loop = 0;  // the TickLoop: the same pixels, other operations
    bool operator==(const Inputs&) const = default;
  };
  bool valid = false;
  Inputs inputs;
  // The surfaces as the pass left them.
  const host::Surface* surfaces[3] = {};
  std::uint64_t versions[3] = {};
  // The measures it wrote.
  bool measured = false;
  Long TickCount = 0;
  Single pixelsPerUnit = 0;
  // The operations the surfaces passed to their gate before the thumb was placed.
  host::GateLog log;
};

// What the pass draws on and moves.
struct PassTargets {
  host::Surface& surface;  // the control's own surface
  host::Surface& picTicks1;
  host::Surface& picTicks2;
  host::ChildSite& thumb;    // its Top (horizontal) or Left (vertical) is set
  host::ControlSite& site;   // for the yield at the end of the pass
  PassMemo* memo = nullptr;  // the last pass's result, reused when the inputs are the same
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
