// The platform's window functions that the control uses: window rectangles, the cursor,
// pointer capture, focus, moving and showing windows without activation, key state.
// All positions are screen pixels. A failing call throws a RuntimeError.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "movarix/host/geometry.h"
#include "movarix/host/surface.h"

namespace movarix::host {

using WindowHandle = Long;

inline constexpr WindowHandle kHwndTopMost = -1;
inline constexpr Long kSwpNoSize = 0x0001;
inline constexpr Long kSwpNoActivate = 0x0010;
inline constexpr Long kSwShowNoActivate = 4;
inline constexpr Long kVkLButton = 0x01, kVkRButton = 0x02, kVkMButton = 0x04;

// What the About window shows.
struct AboutInfo {
  std::string family;    // "Ombrel"
  std::string product;   // "Movarix"
  std::string version;   // "1.2.3"
  std::string homePage;  // the project's home page
  std::string helpText;  // shown by the help button
};

// A borderless top-level window that is never activated (the value tooltip). Its outer size
// equals its inner size. Destroying the object destroys the window.
class ToolWindow {
 public:
  virtual ~ToolWindow() = default;
  virtual WindowHandle Hwnd() = 0;
  virtual Surface& GetSurface() = 0;
  // Outer size in twips, and the conversion between pixels and twips.
  virtual Long Width() = 0;
  virtual Long Height() = 0;
  virtual void SetWidth(Long twips) = 0;
  virtual void SetHeight(Long twips) = 0;
  virtual Single TwipsPerPixelX() = 0;
  virtual Single TwipsPerPixelY() = 0;
  // The text's width and height in pixels in the window's font.
  virtual Single TextWidth(std::string_view text) = 0;
  virtual Single TextHeight(std::string_view text) = 0;
  // Draws the text with its top-left corner at (x, y) onto the surface.
  virtual void Print(std::string_view text, Single x, Single y, OleColor color) = 0;
};

class WindowServices {
 public:
  virtual ~WindowServices() = default;

  virtual Rect GetWindowRect(WindowHandle window) = 0;
  virtual Point GetCursorPos() = 0;
  virtual void SetCapture(WindowHandle window) = 0;
  virtual void ReleaseCapture() = 0;
  virtual void SetFocus(WindowHandle window) = 0;
  virtual void SetWindowPos(WindowHandle window, WindowHandle insertAfter, Long x, Long y, Long cx,
                            Long cy, Long flags) = 0;
  virtual void ShowWindow(WindowHandle window, Long command) = 0;
  // Bit 15 set: the key is down now; bit 0 set: pressed since the previous query.
  virtual Integer GetAsyncKeyState(Long virtualKey) = 0;
  // Shows the About window modally and returns when the user closes it.
  virtual void ShowAbout(const AboutInfo& info) = 0;
  // Creates a hidden tool window.
  virtual std::unique_ptr<ToolWindow> CreateToolWindow() = 0;
};

}  // namespace movarix::host
