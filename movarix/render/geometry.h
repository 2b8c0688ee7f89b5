// The slider's measures: the number of value positions and the pixels per value step, shared
// by the drawing pass, the thumb placement and the drag so that ticks and thumb line up.
#pragma once

#include "movarix/host/automation.h"

namespace movarix::render {

inline constexpr Long kTrackMargin = 13;  // from each end to the thumb's centre at Min and Max
inline constexpr Long kBothMargins = 26;
inline constexpr Long kThickness = 41;
inline constexpr Single kRecomputeThreshold = 32000;

// Max - Min + 1; an overflow is reported under "GetITicks" and gives 0.
Long GetITicks(Long Min, Long Max);
// (inner length - 26) / (GetITicks - 1) in single precision, 1.0 when Min = Max. Reported under
// "GetIWidth" or "GetIHeight".
Single GetIWidth(Long innerWidth, Long Min, Long Max);
Single GetIHeight(Long innerHeight, Long Min, Long Max);

}  // namespace movarix::render
