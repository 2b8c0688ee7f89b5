// The slider window for C++ programs: the control behind a window of the class
// MOVARIX_TAVRIN_CLASS, and events as a std::function.
#pragma once

#include <functional>

// The library's RGB() and the macro of <windows.h> share a name: the library's headers are read
// without the macro, in whichever order a program includes them.
#pragma push_macro("RGB")
#undef RGB
#include "movarix/control/tavrin.h"
#pragma pop_macro("RGB")
#include "movarix/win32/tavrin.h"

namespace movarix::win32 {

// The control of a slider window; nullptr when `slider` is not one, or when called from
// another thread than the window's (the control is only touched on its own thread). Changing
// properties through it redraws the window at the control's next drawing pass.
MOVARIX_WIN32_CXX Tavrin* SliderOf(HWND slider);

// Receives each event first (before the event procedure and the parent), with the structure of
// the event's notification code; fields it changes are what the control goes on with. An empty
// function removes the handler. False when `slider` is not a slider. From another thread, the
// handler is set on the window's thread (and runs there).
using EventHandler = std::function<void(NMHDR& event)>;
MOVARIX_WIN32_CXX bool SetEventHandler(HWND slider, EventHandler handler);

}  // namespace movarix::win32
