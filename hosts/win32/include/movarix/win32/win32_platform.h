// The platform services on Win32: the window functions of user32, the per-user settings from
// the registry (HKEY_CURRENT_USER), MessageBoxW, PlaySoundW, the visual style's names from
// uxtheme, the value tooltip as a top-most tool window, components created by their registered
// name through COM (with the registration file of the library as the fallback), the Windows
// file operations, and the decimal separator of the user's locale (LOCALE_SDECIMAL).
// MovarixTavrinRegister installs it; a program may install it earlier.
#pragma once

#include "movarix/host/platform.h"
#include "movarix/win32/tavrin.h"

namespace movarix::win32 {

// Installs the Win32 platform (once).
MOVARIX_WIN32_CXX void InstallWin32Platform();

// One round of the thread's message loop: what was posted, sent or needs painting is handled;
// pointer and key input stays queued for the program's own loop, so that input is never
// handled out of its order (a release inside the handling of its press).
MOVARIX_WIN32_CXX void YieldOnce();

}  // namespace movarix::win32
