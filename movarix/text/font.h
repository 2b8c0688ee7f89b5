// The raster's text: a TrueType face rendered monochrome and hinted (with FreeType, or a
// face's own bitmaps at its strike; with GDI on Windows), so text is crisp at small sizes and
// every host draws the same glyphs. Glyphs are rendered once and kept. Measuring and drawing use
// the same glyphs, so they always agree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "movarix/host/surface.h"

namespace movarix::text {

class Font {
 public:
  // The face at `path`, `pixelSize` pixels to the em. Throws a RuntimeError (53, File not
  // found) when the file cannot be loaded as a font.
  Font(const std::string& path, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Width (the sum of the advances) and height (ascent plus descent: the face's own line
  // metrics for the platform's text, else its scaled ascender and descender) in pixels.
  Long TextWidth(std::string_view text);
  Long TextHeight() const { return ascent_ + descent_; }
  // Draws the text with the top-left corner of its line box at (x, y).
  void Draw(host::Surface& surface, std::string_view text, Long x, Long y, OleColor color);

  // The default face for labels: $MOVARIX_FONT, else DejaVu Sans from Debian's
  // fonts-dejavu-core.
  static std::string DefaultPath();
  // DejaVu Sans, the face every font choice falls back to.
  static std::string FallbackPath();

 private:
  struct Glyph {
    bool loaded = false;
    Long advance = 0;
    Long left = 0, top = 0;  // bitmap offset from the pen position on the baseline
    Long width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // 0 or 255
  };
  Glyph& GlyphFor(unsigned char ch);
  // Fills g's coverage (g.width x g.height set) from one-bit rows `pitch` bytes apart, the
  // highest bit first.
  static void Unpack(Glyph& g, const std::uint8_t* bits, std::ptrdiff_t pitch);
  void PlatformLineMetrics();

  struct Library;
  std::unique_ptr<Library> ft_;
  Long ascent_ = 0;
  Long descent_ = 0;
  std::array<Glyph, 256> glyphs_;
};

}  // namespace movarix::text
