#include "movarix/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cstdlib>

namespace movarix::text {

struct Font::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Library() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

std::string Font::FallbackPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

namespace {
// A face with outlines is scaled to the size; a face of bitmaps only (a classic screen font)
// takes its smallest strike of at least that size, else its largest.
bool SetSize(FT_Face face, int pixelSize) {
  if (FT_IS_SCALABLE(face))
    return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0;
  int chosen = -1;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    const FT_Pos ppem = (face->available_sizes[i].y_ppem + 32) >> 6;
    const bool large = ppem >= pixelSize;
    if (chosen < 0) {
      chosen = i;
      continue;
    }
    const FT_Pos best = (face->available_sizes[chosen].y_ppem + 32) >> 6;
    const bool bestLarge = best >= pixelSize;
    if ((large && (!bestLarge || ppem < best)) || (!large && !bestLarge && ppem > best)) chosen = i;
  }
  return chosen >= 0 && FT_Select_Size(face, chosen) == 0;
}
}  // namespace

Font::Font(const std::string& path, int pixelSize) : ft_(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&ft_->library) != 0 ||
      FT_New_Face(ft_->library, path.c_str(), 0, &ft_->face) != 0 ||
      !SetSize(ft_->face, pixelSize)) {
    throw RuntimeError(static_cast<std::int32_t>(ErrorNumber::FileNotFound),
                       "File not found: " + path);
  }
  ascent_ = static_cast<Long>((ft_->face->size->metrics.ascender + 63) >> 6);
  descent_ = static_cast<Long>((-ft_->face->size->metrics.descender + 63) >> 6);
  PlatformLineMetrics();
}

Font::~Font() = default;

// A scalable face with the platform's own line metrics (usWinAscent, usWinDescent of its
// OS/2 table) gets the line height the platform gives it: each scaled to the size and rounded.
void Font::PlatformLineMetrics() {
  const FT_Face face = ft_->face;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 == nullptr || os2->usWinAscent == 0) return;
  const double ppem = face->size->metrics.y_ppem;
  ascent_ = DoubleToLong(os2->usWinAscent * ppem / face->units_per_EM);
  descent_ = DoubleToLong(os2->usWinDescent * ppem / face->units_per_EM);
}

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
  Unpack(g, slot->bitmap.buffer, slot->bitmap.pitch);
  return g;
}

}  // namespace movarix::text
