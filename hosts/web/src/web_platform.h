// The browser's platform: window functions, settings, the message box, sound, the visual style,
// the user's number format and the page's files (in memory), answered by the page through the
// JavaScript bridge (`bridge` below), and the registry of the host's windows (sliders, thumbs and
// the tooltip). Screen pixels are the viewport's CSS pixels divided by the page's presentation
// scale, so that one control pixel is one screen pixel; the bridge converts both ways.
#pragma once

#include <emscripten/val.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "memory_files.h"
#include "movarix/host/platform.h"
#include "movarix/host/twips_size.h"
#include "movarix/hostkit/tool_window.h"

namespace movarix::web {

// A position the page gives in fractional CSS pixels, as the whole pixel it lies in.
inline Long Whole(double v) { return DoubleToLong(std::floor(v)); }

// The one buffer the pixels of every window (sliders, thumbs, the tooltip) pass through on their
// way to the page, which copies them at once: no window keeps a second copy of its pixels.
std::vector<std::uint8_t>& PixelScratch();

class WebSlider;
class WebToolWindow;

class WebPlatform final : public host::HostServices {
 public:
  // The process's platform, installed on first use.
  static WebPlatform& Instance();

  // The page's side: an object with the functions the platform calls (hosts/web/js/platform.js).
  void SetBridge(emscripten::val bridge) { bridge_ = std::move(bridge); }
  emscripten::val& Bridge() { return bridge_; }

  // The pointer as the page saw it last: screen position and the buttons down.
  void NotePointer(double x, double y, int buttons);

  // Windows: a slider registers itself and its thumb; tool windows register on creation.
  host::WindowHandle Register(WebSlider* slider, bool thumb);
  host::WindowHandle Register(WebToolWindow* window);
  void Unregister(host::WindowHandle handle);
  host::WindowHandle Capture() const { return capture_; }

  // Shows what changed on every tooltip window.
  void FlushToolWindows();

  // host::WindowServices
  host::Rect GetWindowRect(host::WindowHandle window) override;
  host::Point GetCursorPos() override;
  void SetCapture(host::WindowHandle window) override;
  void ReleaseCapture() override;
  void SetFocus(host::WindowHandle window) override;
  void SetWindowPos(host::WindowHandle window, host::WindowHandle insertAfter, Long x, Long y,
                    Long cx, Long cy, Long flags) override;
  void ShowWindow(host::WindowHandle window, Long command) override;
  Integer GetAsyncKeyState(Long virtualKey) override;
  void ShowAbout(const host::AboutInfo& info) override;
  std::unique_ptr<host::ToolWindow> CreateToolWindow() override;
  // host::SettingsStore: localStorage, the item named "KEY\VALUE" ("Software\Ombrel\ErrorLog").
  std::optional<host::SettingValue> Query(host::SettingsRoot root, std::string_view keyPath,
                                          std::string_view valueName) override;
  // host::MessageBoxService: a modal <dialog>; the page cannot stop inside a call, so the
  // dialog stays open after Show returns, until the user closes it.
  void Show(std::string_view title, std::string_view text, host::MessageBoxIcon icon) override;
  // host::ComponentRegistry: the components the page registered by name (the bridge's
  // `component`); the browser loads no native ones. The external error handler is such a
  // component: a function, or an object with a method RaiseError, given the report's fields.
  std::shared_ptr<AutomationObject> CreateObject(std::string_view name) override;
  // host::SoundService: the file at the URL, through Web Audio.
  void PlaySound(const std::string& path) noexcept override;
  // host::SystemInfo: the colour scheme is the localStorage item "ombrel:colorScheme".
  host::SystemVersion GetVersion() override { return {2, 5, 1}; }
  std::optional<host::ThemeNames> GetCurrentThemeName() override;
  // host::NumberFormat: the decimal separator of the locale the page chose, else of the
  // browser's language (asked at each use); "." without a page.
  std::string DecimalSeparator() override;

 private:
  WebPlatform();
  struct Known {
    WebSlider* slider = nullptr;
    bool thumb = false;
    WebToolWindow* tool = nullptr;
  };
  const Known* Find(host::WindowHandle handle) const;

  emscripten::val bridge_ = emscripten::val::null();
  MemoryFileSystem files_;
  std::map<host::WindowHandle, Known> windows_;
  host::WindowHandle next_ = 0x100;
  host::WindowHandle capture_ = 0;
  double pointerX_ = 0, pointerY_ = 0;
  int buttons_ = 0;
  int pressedSinceQuery_ = 0;
};

// The tooltip: a popover element in the top layer showing its surface, placed in screen pixels.
class WebToolWindow final : public hostkit::ToolWindowBase {
 public:
  WebToolWindow();
  ~WebToolWindow() override;

  host::WindowHandle Hwnd() override { return handle_; }
  Single TextWidth(std::string_view text) override;
  Single TextHeight(std::string_view text) override;

  void Move(Long x, Long y);
  void SetVisible(bool visible);
  host::Rect Rect() {
    return {x_, y_, x_ + GetSurface().ScaleWidth(), y_ + GetSurface().ScaleHeight()};
  }
  // Hands the page the pixels when they changed since the last time.
  void Flush();

 private:
  void PrintAt(std::string_view text, Long x, Long y, OleColor color) override;
  host::WindowHandle handle_;
  Long x_ = 0, y_ = 0;
  std::uint64_t shown_ = ~std::uint64_t{0};
};

}  // namespace movarix::web
