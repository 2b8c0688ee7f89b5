#include "movarix/headless/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>

namespace movarix::headless {

struct Font::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Library() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

std::string Font::DefaultPath() {
  if (const char* path = std::getenv("MOVARIX_FONT"); path != nullptr && path[0] != '\0') {
    return path;
  }
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

Font::Font(const std::string& path, int pixelSize) : ft_(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&ft_->library) != 0 ||
      FT_New_Face(ft_->library, path.c_str(), 0, &ft_->face) != 0 ||
      FT_Set_Pixel_Sizes(ft_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    throw RuntimeError(static_cast<std::int32_t>(ErrorNumber::FileNotFound),
                       "File not found: " + path);
  }
  ascent_ = static_cast<Long>((ft_->face->size->metrics.ascender + 63) >> 6);
  descent_ = static_cast<Long>((-ft_->face->size->metrics.descender + 63) >> 6);
}

Font::~Font() = default;

Font::Glyph& Font::GlyphFor(unsigned char ch) {
  Glyph& g = glyphs_[ch];
  if (g.loaded) return g;
  g.loaded = true;
  FT_Face face = ft_->face;
  // The text is 8-bit; its characters are taken as Latin-1.
  if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
    return g;
  }
  const FT_GlyphSlot slot = face->glyph;
  g.advance = static_cast<Long>((slot->advance.x + 32) >> 6);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<Long>(slot->bitmap.width);
  g.height = static_cast<Long>(slot->bitmap.rows);
  g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
  for (Long y = 0; y < g.height; ++y) {
    const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
    for (Long x = 0; x < g.width; ++x) {
      const bool on = (row[x >> 3] & (0x80 >> (x & 7))) != 0;
      g.coverage[static_cast<std::size_t>(y * g.width + x)] = on ? 255 : 0;
    }
  }
  return g;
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

}  // namespace movarix::headless
