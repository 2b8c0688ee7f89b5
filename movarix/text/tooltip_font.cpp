/*
 * Builds an ordered list of font paths from the environment and fixed fallbacks, then keeps the
 * first face that loads.
 */
#include "movarix/text/tooltip_font.h"

#include <cstdlib>
#include <memory>

#include "movarix/host/runtime_error.h"

#ifndef MOVARIX_WINE_FONT_DIR
#define MOVARIX_WINE_FONT_DIR "/usr/share/wine/fonts"
#endif

namespace movarix::text {

namespace {
// An unset variable reads as empty, so callers treat the two alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}
}  // namespace

std::vector<std::string> WindowFontCandidates() {
  std::vector<std::string> paths;
  // This only goes first: if it fails to load, the later paths are still tried.
  if (std::string chosen = Environment("MOVARIX_FONT"); !chosen.empty()) paths.push_back(chosen);
  std::string wine = Environment("MOVARIX_WINE_FONTS");
  if (wine.empty()) wine = MOVARIX_WINE_FONT_DIR;
  paths.push_back(wine + "/tahoma.ttf");
  paths.push_back(text::Font::FallbackPath());
  return paths;
}

std::unique_ptr<text::Font> LoadFirstFont(const std::vector<std::string>& paths) {
  std::string tried;
  for (const std::string& path : paths) {
    try {
      return std::make_unique<text::Font>(path, kFontPixels);
    } catch (const RuntimeError&) {
      // Failed paths are gathered so the final error can name them all.
      tried += (tried.empty() ? "" : ", ") + path;
    }
  }
  throw RuntimeError(static_cast<std::int32_t>(ErrorNumber::FileNotFound),
                     "File not found: " + tried);
}

text::Font& WindowFont() {
  static std::unique_ptr<text::Font> font;
  // A throw here leaves `font` null, so the next call tries the list again.
  if (!font) font = LoadFirstFont(WindowFontCandidates());
  return *font;
}

}  // namespace movarix::text
