// The value tooltip's window on Qt: a frameless top-most tool window shown without activation
// that presents its Surface pixel for pixel. Text is measured and drawn in the widget's font.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>

#include "movarix/host/window_services.h"

namespace movarix::qt {

class QtToolWindow final : public host::ToolWindow {
 public:
  QtToolWindow();
  ~QtToolWindow() override;

  host::WindowHandle Hwnd() override { return handle_; }
  host::Surface& GetSurface() override { return surface_; }
  Long Width() override { return host::PixelsToTwips(surface_.ScaleWidth()); }
  Long Height() override { return host::PixelsToTwips(surface_.ScaleHeight()); }
  void SetWidth(Long twips) override;
  void SetHeight(Long twips) override;
  Single TwipsPerPixelX() override { return host::kTwipsPerPixel; }
  Single TwipsPerPixelY() override { return host::kTwipsPerPixel; }
  Single TextWidth(std::string_view text) override;
  Single TextHeight(std::string_view text) override;
  void Print(std::string_view text, Single x, Single y, OleColor color) override;

  QWidget* Widget() { return widget_; }

 private:
  // Each character's coverage in the widget's font, rendered once.
  struct Glyph {
    bool ready = false;
    int advance = 0;
    QImage coverage;  // Format_Grayscale8, one line high
  };
  Glyph& GlyphFor(unsigned char ch);

  QWidget* widget_;
  std::array<Glyph, 256> glyphs_;
  int lineHeight_ = 0;
  host::WindowHandle handle_;
  host::Surface surface_;
};

}  // namespace movarix::qt
