// Window handles between the library (32-bit numbers) and Win32 (HWND), and this host's module.
// Window handles carry 32 significant bits on 64-bit Windows too, and convert by sign extension.
#pragma once

#include "movarix/host/window_services.h"

#include <windows.h>

#include <cstdint>

namespace movarix::win32 {

inline host::WindowHandle HandleOf(HWND window) {
  return static_cast<host::WindowHandle>(reinterpret_cast<std::intptr_t>(window));
}

inline HWND HwndOf(host::WindowHandle handle) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(handle));
}

// The module that holds this host (its window classes are registered with it).
HINSTANCE ThisModule();

}  // namespace movarix::win32
