// The value tooltip's window on Win32: a popup with the top-most, tool-window and no-activate
// styles that shows its Surface, each pixel a square of the screen's factor of device pixels,
// never takes the focus and lets the pointer through. Text is measured and drawn with GDI in the
// default user-interface font, in control pixels (its size divided by the factor).
#pragma once

#include "movarix/host/twips_size.h"
#include "movarix/host/window_services.h"
#include "movarix/hostkit/tool_window.h"

#include <windows.h>

namespace movarix::win32 {

class Win32ToolWindow final : public hostkit::ToolWindowBase {
 public:
  Win32ToolWindow();
  ~Win32ToolWindow() override;
  Win32ToolWindow(const Win32ToolWindow&) = delete;
  Win32ToolWindow& operator=(const Win32ToolWindow&) = delete;

  host::WindowHandle Hwnd() override;
  Single TextWidth(std::string_view text) override;
  Single TextHeight(std::string_view text) override;

  // Repaints the window when its surface changed since it was last shown.
  void Refresh();
  // The tool window of `window`, or nullptr.
  static Win32ToolWindow* Find(HWND window);
  static void RefreshAll();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  void PrintAt(std::string_view text, Long x, Long y, OleColor color) override;
  void WindowResized(Long width, Long height) override;
  SIZE Extent(std::string_view text);

  HWND window_ = nullptr;
  HDC textDc_ = nullptr;
  HGDIOBJ previousFont_ = nullptr;
  HFONT font_ = nullptr;  // the font at the factor's size, when the factor is not 1
  std::uint64_t shown_ = ~std::uint64_t{0};
};

}  // namespace movarix::win32
