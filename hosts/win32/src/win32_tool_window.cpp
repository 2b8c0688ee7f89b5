#include "win32_tool_window.h"

#include <cmath>
#include <string>
#include <vector>

#include "handles.h"
#include "pixels.h"
#include "win32_scale.h"

namespace movarix::win32 {

namespace {
constexpr wchar_t kClassName[] = L"MovarixToolWindow";

std::vector<Win32ToolWindow*>& Open() {
  static std::vector<Win32ToolWindow*> open;
  return open;
}
}  // namespace

LRESULT CALLBACK Win32ToolWindow::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;  // the pointer reaches the window beneath
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      if (Win32ToolWindow* tool = Find(window)) {
        PaintPixels(dc, tool->GetSurface().Pixels(), 0, 0, ScreenFactor());
        tool->shown_ = tool->GetSurface().Version();
      }
      EndPaint(window, &ps);
      return 0;
    }
    default: return DefWindowProcW(window, message, w, l);
  }
}

Win32ToolWindow::Win32ToolWindow() {
  static const bool registered = [] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof(c);
    c.lpfnWndProc = &Win32ToolWindow::WindowProc;
    c.hInstance = ThisModule();
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.lpszClassName = kClassName;
    return RegisterClassExW(&c) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  if (!registered) Raise(ErrorNumber::OutOfMemory);
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"",
                            WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, ThisModule(), nullptr);
  if (window_ == nullptr) Raise(ErrorNumber::OutOfMemory);
  textDc_ = CreateCompatibleDC(nullptr);
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  if (const int k = ScreenFactor(); k != 1) {
    // The font is the screen's DPI's: in control pixels it is k times smaller.
    LOGFONTW f{};
    if (GetObjectW(font, sizeof(f), &f) == sizeof(f)) {
      f.lfHeight = static_cast<LONG>(std::lround(static_cast<double>(f.lfHeight) / k));
      f.lfWidth = static_cast<LONG>(std::lround(static_cast<double>(f.lfWidth) / k));
      font_ = CreateFontIndirectW(&f);
      if (font_ != nullptr) font = font_;
    }
  }
  previousFont_ = SelectObject(textDc_, font);
  Open().push_back(this);
}

Win32ToolWindow::~Win32ToolWindow() {
  std::erase(Open(), this);
  if (textDc_ != nullptr) {
    SelectObject(textDc_, previousFont_);
    DeleteDC(textDc_);
  }
  if (font_ != nullptr) DeleteObject(font_);
  if (window_ != nullptr) DestroyWindow(window_);
}

Win32ToolWindow* Win32ToolWindow::Find(HWND window) {
  for (Win32ToolWindow* tool : Open()) {
    if (tool->window_ == window) return tool;
  }
  return nullptr;
}

void Win32ToolWindow::RefreshAll() {
  for (Win32ToolWindow* tool : Open()) tool->Refresh();
}

void Win32ToolWindow::Refresh() {
  if (GetSurface().Version() == shown_ || !IsWindowVisible(window_)) return;
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
}

host::WindowHandle Win32ToolWindow::Hwnd() { return HandleOf(window_); }

void Win32ToolWindow::WindowResized(Long width, Long height) {
  const int k = ScreenFactor();
  SetWindowPos(window_, nullptr, 0, 0, ToDevice(width, k), ToDevice(height, k),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE Win32ToolWindow::Extent(std::string_view text) {
  SIZE size{};
  if (!GetTextExtentPoint32A(textDc_, text.data(), static_cast<int>(text.size()), &size)) {
    Raise(ErrorNumber::InvalidProcedureCall);
  }
  if (size.cy == 0) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(textDc_, &metrics);
    size.cy = metrics.tmHeight;
  }
  return size;
}

Single Win32ToolWindow::TextWidth(std::string_view text) {
  return static_cast<Single>(Extent(text).cx);
}

Single Win32ToolWindow::TextHeight(std::string_view text) {
  return static_cast<Single>(Extent(text).cy);
}

void Win32ToolWindow::PrintAt(std::string_view text, Long x, Long y, OleColor color) {
  const SIZE size = Extent(text);
  if (size.cx <= 0 || size.cy <= 0) return;
  // GDI draws white text on black into a bitmap of its own; its brightness is the coverage with
  // which the text's colour goes onto the surface.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(textDc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) Raise(ErrorNumber::OutOfMemory);
  HGDIOBJ previous = SelectObject(textDc_, bitmap);
  const std::size_t count = static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  std::fill(pixels, pixels + count, 0u);
  SetBkMode(textDc_, TRANSPARENT);
  SetTextColor(textDc_, RGB(255, 255, 255));
  TextOutA(textDc_, 0, 0, text.data(), static_cast<int>(text.size()));
  GdiFlush();
  std::vector<std::uint8_t> coverage(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    coverage[i] =
        static_cast<std::uint8_t>(((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3);
  }
  SelectObject(textDc_, previous);
  DeleteObject(bitmap);
  GetSurface().DrawCoverage(x, y, size.cx, size.cy, coverage.data(), color);
}

}  // namespace movarix::win32
