// The host's two window classes (the slider and its thumb) and what their windows carry: the
// class's extra bytes hold a tag and the object behind the window, so GWLP_USERDATA stays the
// program's. A window is taken as ours only when it belongs to this process, to the class this
// module registered, and carries the tag; anything else (another process's slider, a class of
// the same name registered by other code) is no slider.
#pragma once

#include <windows.h>

namespace movarix::win32 {

enum class WindowKind : LONG_PTR { kSlider = 0x4D585331, kThumb = 0x4D585432 };

inline constexpr wchar_t kThumbClass[] = L"MovarixTavrinThumb";

// Registers both classes once; true when they are registered (by this module).
bool RegisterWindowClasses();

// Stores the object of one of our windows (nullptr clears the tag too).
void StoreObject(HWND window, WindowKind kind, void* object);
// The object of one of our windows of that kind, or nullptr.
void* StoredObject(HWND window, WindowKind kind);
// What the window procedure of that kind reads: its own window's object, unchecked.
inline void* OwnObject(HWND window) {
  return reinterpret_cast<void*>(GetWindowLongPtrW(window, sizeof(LONG_PTR)));
}

// The message that runs a call on the window's own thread (a registered message; the word
// parameter carries this process's cookie, the long one the call).
UINT CallMessage();
WPARAM CallCookie();

}  // namespace movarix::win32
