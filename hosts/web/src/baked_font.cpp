#include "baked_font.h"

#include <array>

namespace movarix::web {

namespace {
#include "tooltip_glyphs.inc"

// The glyph of each Latin-1 code, or nullptr.
const std::array<const BakedGlyph*, 256>& Index() {
  static const std::array<const BakedGlyph*, 256> index = [] {
    std::array<const BakedGlyph*, 256> a{};
    for (const BakedGlyph& g : kBakedGlyphs) a[static_cast<std::size_t>(g.code & 0xFF)] = &g;
    return a;
  }();
  return index;
}

const BakedGlyph* GlyphOf(char c) { return Index()[static_cast<unsigned char>(c)]; }
}  // namespace

Long BakedTextWidth(std::string_view text) {
  Long width = 0;
  for (char c : text) {
    if (const BakedGlyph* g = GlyphOf(c)) width = AddLong(width, g->advance);
  }
  return width;
}

Long BakedTextHeight() { return kBakedLineHeight; }

void BakedDraw(host::Surface& surface, std::string_view text, Long x, Long y, OleColor color) {
  Long pen = x;
  for (char c : text) {
    const BakedGlyph* g = GlyphOf(c);
    if (g == nullptr) continue;
    if (g->width > 0 && g->height > 0) {
      surface.DrawCoverage(pen + g->left, y + g->top, g->width, g->height,
                           &kBakedCoverage[static_cast<std::size_t>(g->offset)], color);
    }
    pen += g->advance;
  }
}

}  // namespace movarix::web
