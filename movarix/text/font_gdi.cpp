// The raster's text on Windows: the same TrueType faces, loaded from memory into GDI (a font of
// this process alone, nothing shared with other processes) and rendered monochrome and hinted
// through GetGlyphOutlineW. Glyphs are rendered once and kept. GDI's line metrics are the
// face's own for the platform (usWinAscent, usWinDescent), as font_freetype.cpp takes them.
#include "movarix/text/font.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace movarix::text {

namespace {

std::uint32_t Big(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
  return v;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The family name (name 1) from the font's "name" table; "" when there is none.
std::wstring FamilyName(const std::string& b) {
  try {
    const std::uint32_t tables = Big(b, 4, 2);
    for (std::uint32_t t = 0; t < tables; ++t) {
      const std::size_t record = 12 + 16 * t;
      if (b.compare(record, 4, "name") != 0) continue;
      const std::size_t table = Big(b, record + 8, 4);
      const std::uint32_t count = Big(b, table + 2, 2);
      const std::size_t strings = table + Big(b, table + 4, 2);
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t r = table + 6 + 12 * i;
        // Windows names, Unicode: UTF-16, big-endian.
        if (Big(b, r, 2) != 3 || Big(b, r + 6, 2) != 1) continue;
        const std::uint32_t length = Big(b, r + 8, 2), offset = Big(b, r + 10, 2);
        std::wstring name;
        for (std::uint32_t k = 0; k + 1 < length; k += 2) {
          name += static_cast<wchar_t>(Big(b, strings + offset + k, 2));
        }
        return name;
      }
    }
  } catch (const std::out_of_range&) {
  }
  return L"";
}

}  // namespace

struct Font::Library {
  HANDLE memoryFont = nullptr;
  HDC dc = nullptr;
  HFONT font = nullptr;
  HGDIOBJ previous = nullptr;
  ~Library() {
    if (previous != nullptr) SelectObject(dc, previous);
    if (font != nullptr) DeleteObject(font);
    if (dc != nullptr) DeleteDC(dc);
    if (memoryFont != nullptr) RemoveFontMemResourceEx(memoryFont);
  }
};

// Debian's DejaVu Sans, where Wine shows the machine's root folder.
std::string Font::FallbackPath() {
  return "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";
}

Font::Font(const std::string& path, int pixelSize) : ft_(std::make_unique<Library>()) {
  std::string bytes = ReadFile(path);
  const std::wstring family = FamilyName(bytes);
  DWORD fonts = 0;
  if (!family.empty()) {
    ft_->memoryFont =
        AddFontMemResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &fonts);
  }
  if (ft_->memoryFont != nullptr && fonts > 0) {
    ft_->dc = CreateCompatibleDC(nullptr);
    ft_->font = CreateFontW(-pixelSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                            DEFAULT_PITCH, family.c_str());
  }
  TEXTMETRICW metrics{};
  if (ft_->dc == nullptr || ft_->font == nullptr ||
      (ft_->previous = SelectObject(ft_->dc, ft_->font)) == nullptr ||
      GetTextMetricsW(ft_->dc, &metrics) == 0) {
    throw RuntimeError(static_cast<std::int32_t>(ErrorNumber::FileNotFound),
                       "File not found: " + path);
  }
  ascent_ = metrics.tmAscent;
  descent_ = metrics.tmDescent;
}

Font::~Font() = default;

Font::Glyph& Font::GlyphFor(unsigned char ch) {
  Glyph& g = glyphs_[ch];
  if (g.loaded) return g;
  g.loaded = true;
  // The text is 8-bit; its characters are taken as Latin-1, which are the first 256 of UTF-16.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS m{};
  const DWORD size = GetGlyphOutlineW(ft_->dc, ch, GGO_BITMAP, &m, 0, nullptr, &identity);
  if (size == GDI_ERROR) return g;
  g.advance = m.gmCellIncX;
  if (size == 0) return g;  // a blank glyph: only its advance
  std::vector<std::uint8_t> bits(size);
  if (GetGlyphOutlineW(ft_->dc, ch, GGO_BITMAP, &m, size, bits.data(), &identity) == GDI_ERROR) {
    return g;
  }
  g.left = m.gmptGlyphOrigin.x;
  g.top = m.gmptGlyphOrigin.y;
  g.width = static_cast<Long>(m.gmBlackBoxX);
  g.height = static_cast<Long>(m.gmBlackBoxY);
  const std::ptrdiff_t pitch = ((m.gmBlackBoxX + 31) / 32) * 4;  // rows of whole 32-bit words
  Unpack(g, bits.data(), pitch);
  return g;
}

}  // namespace movarix::text
