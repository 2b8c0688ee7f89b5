#include "gallery.h"

#include <sstream>
#include <string>
#include <vector>

#include "movarix/control/dispatch.h"
#include "movarix/text/font.h"
#include "movarix/thumb/images.h"
#include "movarix/tooltip/tooltip.h"
#include "script.h"

namespace movarix::tool {

namespace {

constexpr OleColor kSheet = RGB(236, 233, 216);
constexpr OleColor kInk = RGB(60, 60, 60);

// Draws the opaque pixels of `image` onto the surface at (x, y).
void Paint(host::Surface& s, const headless::RgbaImage& image, Long x, Long y) {
  for (int iy = 0; iy < image.height; ++iy) {
    for (int ix = 0; ix < image.width; ++ix) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(iy) * image.width + ix) * 4];
      if (p[3] == 0) continue;
      s.PSet(static_cast<Single>(x + ix), static_cast<Single>(y + iy), RGB(p[0], p[1], p[2]));
    }
  }
}

struct Look {
  const char* label;
  std::vector<std::string> script;  // commands run on a new slider
  bool pattern = false;             // drawn over a checker pattern
};

std::vector<Look> Looks() {
  return {
      {"blue, ticks below", {"size 200 41", "let Value 3"}},
      {"silver, ticks above",
       {"size 200 41", "let ColorStyle cXPSilver", "let TickStyle cTopLeft", "let Value 7"}},
      {"olive, ticks on both sides",
       {"size 200 41", "let ColorStyle cXPOlive", "let TickStyle cBoth", "let Value 5"}},
      {"no ticks", {"size 200 41", "let TickStyle cNoTicks", "let Value 10"}},
      {"0..100, every 10th tick",
       {"size 200 41", "let Max 100", "let TickFrequency 10", "let Value 40"}},
      {"selection 2..7",
       {"size 200 41", "let SelectRange True", "let SelStart 2", "let SelLength 5", "let Value 4"}},
      {"selection, both sides",
       {"size 200 41", "let TickStyle cBoth", "let SelectRange True", "let SelStart 3",
        "let SelLength 0", "let Value 3"}},
      {"disabled", {"size 200 41", "let Enabled False", "let Value 6"}},
      {"focus rectangle", {"size 200 41", "let ShowFocusRect True", "focus in", "let Value 2"}},
      {"hover", {"size 200 41", "let Value 8", "thumb move 0 0 5 10"}},
      {"pressed", {"size 200 41", "let ColorStyle cXPOlive", "let Value 1", "thumb down 1 0 5 10"}},
      {"transparent", {"size 200 41", "let BackStyle cTransparent", "let Value 5"}, true},
  };
}

std::vector<Look> VerticalLooks() {
  return {
      {"vertical", {"let Orientation cVertical", "size 41 160", "let Value 3"}},
      {"",
       {"let Orientation cVertical", "size 41 160", "let ColorStyle cXPSilver",
        "let TickStyle cTopLeft", "let Value 6"}},
      {"",
       {"let Orientation cVertical", "size 41 160", "let ColorStyle cXPOlive",
        "let TickStyle cBoth", "let SelectRange True", "let SelStart 2", "let SelLength 4",
        "let Value 4"}},
      {"",
       {"let Orientation cVertical", "size 41 160", "let TickStyle cNoTicks", "let Enabled False",
        "let Value 9"}},
  };
}

headless::RgbaImage RenderLook(const Look& look) {
  std::ostringstream sink;
  Session session(sink, {});
  for (const std::string& line : look.script) session.Run(line);
  return session.Form().Render();
}

// The value tooltip showing each value in turn, side by side from (x, y); the last with a
// comma as the decimal separator.
void PaintToolTips(host::Surface& sheet, Long x, Long y) {
  std::ostringstream sink;
  Session session(sink, {});
  headless::HeadlessHost& host = session.Form().Host();
  struct Shown {
    Single value;
    const char* separator;
  };
  for (const Shown& v : {Shown{7, "."}, Shown{-25, "."}, Shown{1234567, "."}, Shown{12345678, "."},
                         Shown{10000000, "."}, Shown{12345678, ","}}) {
    host.SetDecimalSeparator(v.separator);
    tooltip::frmToolTip& tip = tooltip::Open();
    tip.SetValue(v.value);
    const host::Surface& s = tip.Window().GetSurface();
    Paint(sheet, headless::ToRgba(s), x, y);
    x += s.ScaleWidth() + 8;
    tooltip::Close();
  }
  host.SetDecimalSeparator(std::nullopt);
}

}  // namespace

headless::RgbaImage Gallery() {
  constexpr Long kCell = 26, kMargin = 10;
  const Long thumbsHeight = 6 * kCell;
  const Long width = kMargin * 3 + 2 * 220 + 4 * 50;
  const Long toolTipsHeight = 16 + 20;
  const Long height = kMargin * 2 + 18 + thumbsHeight + 16 + 6 * 62 + 10 + toolTipsHeight;

  host::Surface sheet;
  sheet.SetSize(width, height);
  sheet.SetBackColor(kSheet);
  text::Font font(text::Font::DefaultPath(), 11);

  // The thumb pictures, one row per orientation and colour group, in table order.
  font.Draw(sheet,
            "Thumb pictures 1-96 (rows: horizontal blue, silver, olive; vertical blue, "
            "silver, olive)",
            kMargin, kMargin, kInk);
  const Long top = kMargin + 18;
  for (Long index = 1; index <= thumb::kImageCount; ++index) {
    const host::Picture& p = *thumb::ThumbImage(index);
    const Long cx = kMargin + ((index - 1) % 16) * kCell, cy = top + ((index - 1) / 16) * kCell;
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) {
        if (p.At(x, y) == kMagenta) continue;
        sheet.PSet(static_cast<Single>(cx + (kCell - p.Width()) / 2 + x),
                   static_cast<Single>(cy + (kCell - p.Height()) / 2 + y), p.At(x, y));
      }
    }
  }

  // The slider's looks: two columns of horizontal sliders, vertical ones beside them.
  const Long looksTop = top + thumbsHeight + 16;
  const std::vector<Look> looks = Looks();
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const Long x = kMargin + static_cast<Long>(i / 6) * (220 + kMargin);
    const Long y = looksTop + static_cast<Long>(i % 6) * 62;
    font.Draw(sheet, looks[i].label, x, y, kInk);
    const headless::RgbaImage image = RenderLook(looks[i]);
    if (looks[i].pattern) {
      for (int py = 0; py < image.height; ++py) {
        for (int px = 0; px < image.width; ++px) {
          const bool dark = ((px / 6) + (py / 6)) % 2 == 0;
          sheet.PSet(static_cast<Single>(x + px), static_cast<Single>(y + 16 + py),
                     dark ? RGB(120, 160, 210) : RGB(250, 250, 250));
        }
      }
    }
    Paint(sheet, image, x, y + 16);
  }
  const std::vector<Look> vertical = VerticalLooks();
  for (std::size_t i = 0; i < vertical.size(); ++i) {
    const Long x = kMargin * 2 + 2 * 220 + static_cast<Long>(i) * 50;
    if (!std::string(vertical[i].label).empty()) {
      font.Draw(sheet, vertical[i].label, x, looksTop, kInk);
    }
    Paint(sheet, RenderLook(vertical[i]), x, looksTop + 16);
  }

  // The value tooltip during a drag: Tahoma at 8 points, the user's decimal separator.
  const Long toolTipsTop = looksTop + 6 * 62 + 10;
  font.Draw(sheet,
            "value tooltip: 7, -25, 1234567, 12345678, 10000000; 12345678 with a decimal comma",
            kMargin, toolTipsTop, kInk);
  PaintToolTips(sheet, kMargin, toolTipsTop + 16);
  return headless::ToRgba(sheet);
}

}  // namespace movarix::tool
