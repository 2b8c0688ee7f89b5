#include "win32_scale.h"

#include "movarix/hostkit/enlargement.h"

namespace movarix::win32 {

namespace {
// A function of user32 that older systems lack, or nullptr.
template <typename F>
F User32Function(const char* name) {
  const FARPROC f = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(f));
}

int FactorOfDpi(UINT dpi) { return hostkit::EnlargementFactor(dpi / 96.0); }

UINT DpiOfDc(HWND window) {
  HDC dc = GetDC(window);
  const int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
  if (dc != nullptr) ReleaseDC(window, dc);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}
}  // namespace

int FactorOf(HWND window) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpiForWindow = User32Function<DpiForWindow>("GetDpiForWindow");
  if (dpiForWindow != nullptr && window != nullptr) {
    if (const UINT dpi = dpiForWindow(window); dpi != 0) return FactorOfDpi(dpi);
  }
  return FactorOfDpi(DpiOfDc(window));
}

int ScreenFactor() {
  static const int factor = [] {
    using DpiForSystem = UINT(WINAPI*)();
    const auto dpiForSystem = User32Function<DpiForSystem>("GetDpiForSystem");
    const UINT dpi = dpiForSystem != nullptr ? dpiForSystem() : 0;
    return FactorOfDpi(dpi != 0 ? dpi : DpiOfDc(nullptr));
  }();
  return factor;
}

}  // namespace movarix::win32
