// The slider for accessibility clients (Microsoft Active Accessibility): WM_GETOBJECT answered
// with an IAccessible for the client area, and the window events of a value, focus or state
// change.
#pragma once

#include <windows.h>

namespace movarix::win32 {

// The answer to WM_GETOBJECT: the slider's IAccessible for OBJID_CLIENT, else what
// DefWindowProc gives.
LRESULT AccessibleObject(HWND slider, WPARAM w, LPARAM l);

// Tells accessibility clients that the slider's value, focus or state changed.
void AnnounceValue(HWND slider);
void AnnounceFocus(HWND slider);
void AnnounceState(HWND slider);

}  // namespace movarix::win32
