// The tick rows: one mark per value position from Min to Max, drawn into the tick boxes that
// the pass then copies beside the track, with the selection marks drawn in the same loop.
#pragma once

#include "movarix/errors/failure.h"
#include "movarix/host/surface.h"
#include "movarix/model/slider_state.h"
#include "movarix/render/layout_table.h"

namespace movarix::render {

inline constexpr OleColor kTickColor = RGB(161, 161, 146);
inline constexpr OleColor kMarkColor = RGB(0, 0, 0);

// The background colour B of a tick box.
OleColor TickBoxBackColor(const model::Properties& props, const LayoutRow& row);

// How the tick loop draws: kSkipCovered leaves out a tick whose pixels the tick drawn just
// before it at the same column already covers (with many positions to a pixel, nearly all of
// them), which gives the same pixels with far fewer drawing calls, counts runs of such
// positions in closed form and draws dense rows column by column; kStepCovered leaves out the same
// ticks but steps through every position; kEveryTick draws each one.
enum class TickLoop { kSkipCovered, kStepCovered, kEveryTick };

// Fills the boxes of `row` (picTicks1, and picTicks2 for two rows) as statements of the
// drawing pass `pass`, and stores TickCount and the pixels per step of the orientation.
void DrawTickRows(errors::Procedure& pass, const model::Properties& props,
                  model::Measures& measures, const LayoutRow& row, Long innerLength,
                  host::Surface& picTicks1, host::Surface& picTicks2,
                  TickLoop loop = TickLoop::kSkipCovered);

}  // namespace movarix::render
