// The thumb's image table `img`: entries 1 to 96, ordered orientation first (1-48 horizontal,
// 49-96 vertical), then colour group (16 each: blue, silver, olive), then shape (4 each:
// point down/right, point up/left, rectangle, and shape 3 = shape 0), then state (normal,
// hover, disabled, pressed). Magenta is the key colour: those pixels are not part of the thumb.
#pragma once

#include "movarix/host/picture.h"

namespace movarix::thumb {

inline constexpr Long kImageCount = 96;

// Entry `index`, or nullptr when the index names no entry.
const host::Picture* ThumbImage(Long index);

// The index rule: PicID + 4 Tick + 16 cc + 48 V, with V = 0 for O = 0 and 1 otherwise.
Long ImageIndex(Long picID, Long tick, Long cc, Long o);

}  // namespace movarix::thumb
