// The web host's baked tooltip font against the headless host's tool window it was baked from:
// the same widths, height and pixels for the texts a tooltip shows, on the tooltip's colours and
// on others (the text's colour is the one asked for).
#include "baked_font.h"

#include <gtest/gtest.h>

#include "movarix/headless/headless_host.h"

namespace movarix::web {
namespace {

struct Colours {
  OleColor back, text;
};

class BakedFont : public ::testing::TestWithParam<const char*> {};

TEST_P(BakedFont, MeasuresAndDrawsAsTheHeadlessToolWindow) {
  const std::string text = GetParam();
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  auto window = host.CreateToolWindow();
  const Long width = static_cast<Long>(window->TextWidth(text));
  const Long height = static_cast<Long>(window->TextHeight(text));
  EXPECT_EQ(BakedTextWidth(text), width);
  EXPECT_EQ(BakedTextHeight(), height);
  for (const Colours c :
       {Colours{RGB(255, 255, 225), RGB(0, 0, 0)}, Colours{RGB(10, 36, 106), RGB(250, 200, 40)}}) {
    window->SetWidth(host::PixelsToTwips(width + 4));
    window->SetHeight(host::PixelsToTwips(height + 4));
    host::Surface& expected = window->GetSurface();
    expected.SetBackColor(c.back);
    expected.Cls();
    window->Print(text, 2, 2, c.text);
    host::Surface actual;
    actual.SetSize(width + 4, height + 4);
    actual.SetBackColor(c.back);
    actual.Cls();
    BakedDraw(actual, text, 2, 2, c.text);
    int differing = 0;
    for (Long y = 0; y < height + 4; ++y) {
      for (Long x = 0; x < width + 4; ++x) differing += actual.Pixel(x, y) != expected.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "\"" << text << "\" in colour " << c.text;
  }
}

// What the tooltip shows (integers, the exponent form with either decimal separator), and the
// rest of the printable characters.
INSTANTIATE_TEST_SUITE_P(
    TooltipTexts, BakedFont,
    ::testing::Values("7", "-25", "1234567", "1.234568E+07", "1,234568E+07", "1E+07", "-2147483648",
                      " !\"#$%&'()*+/:;<=>?@[\\]^_`{|}~", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                      "abcdefghijklmnopqrstuvwxyz", "\xE4\xF6\xFC\xDF\xC9\xB5"));

}  // namespace
}  // namespace movarix::web
