// The simulated screen of the headless host: windows with positions in their parent, the
// cursor, pointer capture and the keyboard focus. Positions are pixels; a top-level window's
// position is in screen pixels.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "movarix/host/control_site.h"
#include "movarix/host/geometry.h"

namespace movarix::headless {

using host::WindowHandle;

struct Window {
  WindowHandle handle = 0;
  WindowHandle parent = 0;  // 0 for a top-level window
  std::string kind;         // "form", "control", "child", "tool"
  Long x = 0, y = 0;        // in the parent's client area, or on the screen
  Long width = 0, height = 0;
  bool visible = true;
  bool topMost = false;
  host::ControlNotifications* notifications = nullptr;  // focus changes go here
  std::set<WindowHandle> children;                      // the windows whose parent this is
};

// Windows are found by their handle and destroyed with their children in constant time,
// whatever the number of windows on the screen.
class Screen {
 public:
  WindowHandle Create(WindowHandle parent, std::string kind, Long x, Long y, Long width,
                      Long height);
  void Destroy(WindowHandle handle);  // with its children
  Window* Find(WindowHandle handle);
  const Window* Find(WindowHandle handle) const;
  bool Exists(WindowHandle handle) const { return Find(handle) != nullptr; }
  const std::unordered_map<WindowHandle, Window>& Windows() const { return windows_; }

  // The window's rectangle on the screen (right and bottom exclusive).
  host::Rect ScreenRect(WindowHandle handle) const;

  host::Point cursor;
  WindowHandle capture = 0;
  WindowHandle focus = 0;

 private:
  std::unordered_map<WindowHandle, Window> windows_;
  WindowHandle next_ = 0x100;
};

}  // namespace movarix::headless
