// What every host's tool window (the value tooltip's window) shares: its surface, sized in
// twips through it, and the text's origin: drawn at the whole pixel nearest the position the
// window is given. A backend adds its window, its handle, and how text is measured and drawn.
#pragma once

#include <string_view>

#include "movarix/host/twips_size.h"
#include "movarix/host/window_services.h"
#include "movarix/hostkit/whole_pixel.h"

namespace movarix::hostkit {

class ToolWindowBase : public host::TwipsSized<host::ToolWindow> {
 public:
  host::Surface& GetSurface() final { return surface_; }
  void Print(std::string_view text, Single x, Single y, OleColor color) final {
    PrintAt(text, WholePixel(x), WholePixel(y), color);
  }

 protected:
  explicit ToolWindowBase(host::SurfaceEnv env = {}) : surface_(env) {}

 private:
  // Draws `text` onto the surface with its top-left corner at (x, y).
  virtual void PrintAt(std::string_view text, Long x, Long y, OleColor color) = 0;
  host::Surface& SizedSurface() final { return surface_; }

  host::Surface surface_;
};

}  // namespace movarix::hostkit
