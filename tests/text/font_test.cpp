#include <gtest/gtest.h>

#include <cstdlib>

#include "movarix/host/runtime_error.h"
#include "movarix/text/tooltip_font.h"
#include "support/temp_dir.h"

namespace movarix {
namespace {

using movarix::testing::ScopedEnv;

// The fonts-wine folder, as the tooltip's font looks it up (an empty variable counts as none).
// The folder the library was configured with.
std::string WineFonts() { return MOVARIX_WINE_FONT_DIR; }

TEST(ToolTipFont, TahomaAtEightPointsHintedWithTheLineOfTheUserInterfaceFont) {
  ASSERT_EQ(text::kFontPixels, 11);
  text::Font& font = text::WindowFont();
  struct Case {
    const char* text;
    Long width;
  };
  // The advances of Tahoma at 11 pixels to the em; DejaVu Sans is wider (7 a digit).
  for (const Case& c : {Case{"7", 6}, Case{"1234567", 42}, Case{"-25", 16},
                        Case{"1.234568E+07", 72}, Case{"1,234568E+07", 72}}) {
    EXPECT_EQ(font.TextWidth(c.text), c.width) << c.text;
  }
  EXPECT_EQ(font.TextHeight(), 13);  // ascent 11, descent 2
  // Monochrome: every pixel of the text is ink or background.
  host::Surface s;
  s.SetSize(80, 15);
  s.SetBackColor(RGB(255, 255, 225));
  s.Cls();
  font.Draw(s, "1.234568E+07", 0, 0, RGB(0, 0, 0));
  Long ink = 0;
  for (Long y = 0; y < 15; ++y) {
    for (Long x = 0; x < 80; ++x) {
      const OleColor c = s.Pixel(x, y);
      ASSERT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 225)) << x << "," << y;
      ink += c == RGB(0, 0, 0) ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 60);
}

TEST(ToolTipFont, CandidatesInOrderAndTheFirstThatLoadsWins) {
  const std::string wine = WineFonts();
  {
    ScopedEnv font("MOVARIX_FONT", ""), folder("MOVARIX_WINE_FONTS", "");
    EXPECT_EQ(text::WindowFontCandidates(),
              (std::vector<std::string>{wine + "/tahoma.ttf", text::Font::FallbackPath()}));
  }
  {
    ScopedEnv font("MOVARIX_FONT", "mine.ttf"), folder("MOVARIX_WINE_FONTS", "elsewhere");
    EXPECT_EQ(
        text::WindowFontCandidates(),
        (std::vector<std::string>{"mine.ttf", "elsewhere/tahoma.ttf", text::Font::FallbackPath()}));
  }

  // Without the fonts-wine face: DejaVu Sans, wider.
  auto fallback = text::LoadFirstFont({"missing/tahoma.ttf", text::Font::FallbackPath()});
  EXPECT_EQ(fallback->TextWidth("1234567"), 49);
  try {
    text::LoadFirstFont({"missing/tahoma.ttf", "missing/DejaVuSans.ttf"});
    ADD_FAILURE() << "no font loaded, none reported";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), 53);
  }
}

TEST(Font, AFaceOfBitmapsOnlyTakesItsStrikeOfAtLeastTheSize) {
#ifdef _WIN32
  GTEST_SKIP() << "GDI takes no face of bitmaps only from memory (Wine refuses this one)";
#endif
  // The classic form font of fonts-wine has strikes of 13, 16 and 20 pixels and no outlines.
  const std::string path = WineFonts() + "/ms_sans_serif.ttf";
  struct Case {
    int pixels;
    Long height;
  };
  for (const Case& c : {Case{11, 13}, Case{13, 13}, Case{14, 16}, Case{40, 20}}) {
    text::Font font(path, c.pixels);
    EXPECT_GE(font.TextHeight(), c.height) << c.pixels;
    EXPECT_LT(font.TextHeight(), c.height + 3) << c.pixels;
    EXPECT_GT(font.TextWidth("1234567"), 0) << c.pixels;
  }
}

}  // namespace
}  // namespace movarix
