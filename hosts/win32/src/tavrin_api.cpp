// The C interface of the slider window: the class registration, properties by name, the event
// procedure, and the C++ access to the control behind a window.
#include "movarix/control/dispatch.h"
#include "movarix/hostkit/property_values.h"
#include "movarix/win32/tavrin.h"
#include "movarix/win32/tavrin_window.h"
#include "movarix/win32/win32_platform.h"

#include "handles.h"
#include "win32_sites.h"

namespace movarix::win32 {

Tavrin* SliderOf(HWND slider) {
  SliderWindow* window = SliderWindow::Of(slider);
  return window != nullptr ? &window->Slider() : nullptr;
}

bool SetEventHandler(HWND slider, EventHandler handler) {
  SliderWindow* window = SliderWindow::Of(slider);
  if (window == nullptr) return false;
  window->handler = std::move(handler);
  return true;
}

namespace {
int ResultOf(control::AssignResult result) {
  switch (result) {
    case control::AssignResult::kDone: return MOVARIX_OK;
    case control::AssignResult::kUnknownProperty: return MOVARIX_E_UNKNOWN;
    case control::AssignResult::kReadOnly: return MOVARIX_E_READONLY;
    case control::AssignResult::kBadValue: return MOVARIX_E_BADVALUE;
  }
  return MOVARIX_E_BADVALUE;
}

int Assign(HWND slider, const char* name, const Variant& value) {
  SliderWindow* window = SliderWindow::Of(slider);
  if (window == nullptr) return MOVARIX_E_NOTSLIDER;
  if (name == nullptr) return MOVARIX_E_UNKNOWN;
  SliderWindow::Hold hold(*window);  // an event handler may destroy the window meanwhile
  const int result = ResultOf(control::SetProperty(window->Slider(), name, value));
  window->Present();
  return result;
}
}  // namespace

}  // namespace movarix::win32

using movarix::win32::SliderWindow;

extern "C" {

BOOL WINAPI MovarixTavrinRegister(void) {
  movarix::win32::InstallWin32Platform();
  static const BOOL registered = [] {
    const HINSTANCE module = movarix::win32::ThisModule();
    WNDCLASSEXW slider{};
    slider.cbSize = sizeof(slider);
    slider.style = CS_GLOBALCLASS;
    slider.lpfnWndProc = &SliderWindow::WindowProc;
    slider.hInstance = module;
    slider.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    slider.lpszClassName = MOVARIX_TAVRIN_CLASS;
    WNDCLASSEXW thumb = slider;
    thumb.lpfnWndProc = &movarix::win32::ThumbSite::WindowProc;
    thumb.lpszClassName = L"MovarixTavrinThumb";
    const auto ok = [](const WNDCLASSEXW& c) {
      return RegisterClassExW(&c) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    };
    return static_cast<BOOL>(ok(thumb) && ok(slider));
  }();
  return registered;
}

int WINAPI MovarixTavrinSetLong(HWND slider, const char* name, int32_t value) {
  return movarix::win32::Assign(slider, name, movarix::Variant::FromLong(value));
}

int WINAPI MovarixTavrinSetText(HWND slider, const char* name, const char* value) {
  return movarix::win32::Assign(slider, name,
                                movarix::Variant::FromString(value != nullptr ? value : ""));
}

int WINAPI MovarixTavrinGetLong(HWND slider, const char* name, int32_t* value) {
  SliderWindow* window = SliderWindow::Of(slider);
  if (window == nullptr) return MOVARIX_E_NOTSLIDER;
  if (name == nullptr) return MOVARIX_E_UNKNOWN;
  const std::optional<movarix::Variant> v = movarix::control::GetProperty(window->Slider(), name);
  if (!v) return MOVARIX_E_UNKNOWN;
  const std::optional<movarix::Long> n = movarix::hostkit::ToCallerLong(*v);
  if (!n) return MOVARIX_E_BADVALUE;
  if (value != nullptr) *value = *n;
  return MOVARIX_OK;
}

int WINAPI MovarixTavrinSetEventProc(HWND slider, MOVARIXTAVRINEVENTPROC proc, void* context) {
  SliderWindow* window = SliderWindow::Of(slider);
  if (window == nullptr) return MOVARIX_E_NOTSLIDER;
  window->proc = proc;
  window->procContext = context;
  return MOVARIX_OK;
}

int WINAPI MovarixTavrinAbout(HWND slider) {
  SliderWindow* window = SliderWindow::Of(slider);
  if (window == nullptr) return MOVARIX_E_NOTSLIDER;
  SliderWindow::Hold hold(*window);
  window->Slider().About();
  return MOVARIX_OK;
}

}  // extern "C"
