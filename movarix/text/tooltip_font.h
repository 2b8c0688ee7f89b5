// The tooltip window's font: the platform's user-interface font at 8 points, the same glyphs
// on every host. Tahoma's metric-compatible face from Debian's fonts-wine, hinted and
// monochrome; DejaVu Sans when that face is missing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "movarix/text/font.h"

namespace movarix::text {

// 8 points on a screen of 96 pixels to the inch, whole pixels to the em.
inline constexpr int kFontPoints = 8;
inline constexpr int kScreenDpi = 96;
inline constexpr int kFontPixels = (kFontPoints * kScreenDpi + 36) / 72;  // 10.67 -> 11

// The faces tried in order: $MOVARIX_FONT when set, Tahoma from the fonts-wine folder
// ($MOVARIX_WINE_FONTS, else the folder the package installs to), then DejaVu Sans.
std::vector<std::string> WindowFontCandidates();

// The first of `paths` that loads, at kFontPixels. Throws a RuntimeError (53) when none loads.
std::unique_ptr<text::Font> LoadFirstFont(const std::vector<std::string>& paths);

// The first candidate that loads, kept for the process. Throws a RuntimeError (53) when none
// loads.
text::Font& WindowFont();

}  // namespace movarix::text
