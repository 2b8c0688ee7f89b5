// The value tooltip's window on Qt: a frameless top-most tool window shown without activation
// that presents its Surface pixel for pixel. Text is measured and drawn in the tooltip's own
// font (text/tooltip_font.h), the glyphs every host draws.
//
// The pixels reach the screen through a ToolScreen. On X11 at a device pixel ratio of 1 that is
// a window of the library's own whose background the X server paints from a pixmap: moving it
// and changing its pixels are one-way requests, where a Qt top-level window waits for the
// server several times for each move (its position and frame are asked back). Elsewhere it is a
// Qt window with a backing store of its own, written directly, without a widget's repaint.
#pragma once

#include <QRect>
#include <memory>

#include "movarix/host/picture.h"
#include "movarix/host/twips_size.h"
#include "movarix/host/window_services.h"
#include "movarix/hostkit/tool_window.h"
#include "movarix/qt/qt_platform.h"

namespace movarix::qt {

// Where a tool window's pixels are shown.
class ToolScreen {
 public:
  virtual ~ToolScreen() = default;
  // Position and size in screen pixels.
  virtual void SetGeometry(const QRect& geometry) = 0;
  // Shows these pixels (the size of the last geometry).
  virtual void Show(const host::PixelBuffer& pixels) = 0;
  virtual void SetVisible(bool visible) = 0;
  // Sends the changes made so far to the screen now rather than in the event loop's next round.
  virtual void Flush() {}
};

// A Qt tool window that shows the given pixels; works on every Qt platform.
std::unique_ptr<ToolScreen> CreateWindowToolScreen();
// A window of its own on X11; nullptr where Qt does not run on X11 or the screen's pixel format
// is not 32-bit true colour.
std::unique_ptr<ToolScreen> CreateX11ToolScreen();

class QtToolWindow final : public hostkit::ToolWindowBase, public ScreenWindow {
 public:
  QtToolWindow();
  ~QtToolWindow() override;

  host::WindowHandle Hwnd() override { return handle_; }
  Single TextWidth(std::string_view text) override;
  Single TextHeight(std::string_view text) override;

  QRect Geometry() const override { return geometry_; }
  bool IsVisible() const override { return visible_; }
  void Move(int x, int y) override;
  void SetVisible(bool visible) override;

 private:
  void PrintAt(std::string_view text, Long x, Long y, OleColor color) override;
  void WindowResized(Long width, Long height) override;
  void Changed();
  // The new size, position and pixels go to the screen together: at the move that places the
  // new value (the control places the tooltip after every new value) or when shown.
  void Apply();

  host::PixelBuffer shown_;  // what the screen was last given
  std::unique_ptr<ToolScreen> screen_;
  host::WindowHandle handle_;
  QRect geometry_;
  bool geometryPending_ = false, pixelsPending_ = false;
  bool visible_ = false;
};

}  // namespace movarix::qt
