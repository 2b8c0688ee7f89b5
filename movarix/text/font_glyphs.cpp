// What the faces of every platform share: the face's path, a glyph's one-bit rows as coverage,
// and measuring and drawing text from the kept glyphs. Each platform's file renders the glyphs.
#include "movarix/text/font.h"

#include <cstdlib>

namespace movarix::text {

std::string Font::DefaultPath() {
  if (const char* path = std::getenv("MOVARIX_FONT"); path != nullptr && path[0] != '\0') {
    return path;
  }
  return FallbackPath();
}

void Font::Unpack(Glyph& g, const std::uint8_t* bits, std::ptrdiff_t pitch) {
  g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
  for (Long y = 0; y < g.height; ++y) {
    const std::uint8_t* row = bits + y * pitch;
    for (Long x = 0; x < g.width; ++x) {
      const bool on = (row[x >> 3] & (0x80 >> (x & 7))) != 0;
      g.coverage[static_cast<std::size_t>(y * g.width + x)] = on ? 255 : 0;
    }
  }
}

Long Font::TextWidth(std::string_view text) {
  Long width = 0;
  for (char c : text) width = AddLong(width, GlyphFor(static_cast<unsigned char>(c)).advance);
  return width;
}

void Font::Draw(host::Surface& surface, std::string_view text, Long x, Long y, OleColor color) {
  Long pen = x;
  const Long baseline = y + ascent_;
  for (char c : text) {
    const Glyph& g = GlyphFor(static_cast<unsigned char>(c));
    if (!g.coverage.empty()) {
      surface.DrawCoverage(pen + g.left, baseline - g.top, g.width, g.height, g.coverage.data(),
                           color);
    }
    pen += g.advance;
  }
}

}  // namespace movarix::text
