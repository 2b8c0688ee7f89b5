// The platform's window functions that the control uses: window rectangles, the cursor,
// pointer capture, focus, moving and showing windows without activation, key state.
// All positions are screen pixels. A failing call throws a RuntimeError.
#pragma once

#include <string>

#include "movarix/host/geometry.h"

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

class WindowServices {
 public:
  virtual ~WindowServices() = default;

  virtual Rect GetWindowRect(WindowHandle window) = 0;
  virtual Point GetCursorPos() = 0;
  virtual void SetCapture(WindowHandle window) = 0;
  virtual void ReleaseCapture() = 0;
  virtual void SetFocus(WindowHandle window) = 0;
  virtual void SetWindowPos(WindowHandle window, WindowHandle insertAfter, Long x, Long y,
                            Long cx, Long cy, Long flags) = 0;
  virtual void ShowWindow(WindowHandle window, Long command) = 0;
  // Bit 15 set: the key is down now; bit 0 set: pressed since the previous query.
  virtual Integer GetAsyncKeyState(Long virtualKey) = 0;
  // Shows the About window modally and returns when the user closes it.
  virtual void ShowAbout(const AboutInfo& info) = 0;
};

}  // namespace movarix::host
