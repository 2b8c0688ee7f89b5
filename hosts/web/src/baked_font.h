// The tooltip's font on the web: the glyphs the native build baked from the headless host's
// tooltip window (see bake/bake_glyphs.cpp), measured and drawn exactly as they were baked, so
// the browser's tooltip shows the headless host's pixels.
#pragma once

#include <string_view>

#include "movarix/host/surface.h"

namespace movarix::web {

struct BakedGlyph {
  int code;
  int advance;
  int left, top, width, height;  // the drawn box, from the print point
  int offset;                    // into the coverage table
};

// Width: the sum of the advances of the text's characters (Latin-1); a character without a
// baked glyph has none and draws nothing.
Long BakedTextWidth(std::string_view text);
Long BakedTextHeight();
void BakedDraw(host::Surface& surface, std::string_view text, Long x, Long y, OleColor color);

}  // namespace movarix::web
