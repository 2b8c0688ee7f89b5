// The C interface of the slider window: the class registration, properties by name, the event
// procedure, and the C++ access to the control behind a window. Every call runs on the
// window's thread (c_calls.h); texts are UTF-8 and converted to the library's code page.
#include "movarix/control/dispatch.h"
#include "movarix/hostkit/property_values.h"
#include "movarix/win32/tavrin.h"
#include "movarix/win32/tavrin_window.h"
#include "movarix/win32/win32_platform.h"

#include "c_calls.h"
#include "handles.h"
#include "wide_text.h"
#include "win32_class.h"
#include "win32_sites.h"

namespace movarix::win32 {

Tavrin* SliderOf(HWND slider) {
  DWORD process = 0;
  if (slider == nullptr || GetWindowThreadProcessId(slider, &process) != GetCurrentThreadId()) {
    return nullptr;  // the control is only ever touched on its window's thread
  }
  SliderWindow* window = SliderWindow::Of(slider);
  return window != nullptr ? &window->Slider() : nullptr;
}

bool SetEventHandler(HWND slider, EventHandler handler) {
  return OnWindowThread(slider, [&] {
           SliderWindow* window = SliderWindow::Of(slider);
           if (window == nullptr) return MOVARIX_E_NOTSLIDER;
           window->handler = std::move(handler);
           return MOVARIX_OK;
         }) == MOVARIX_OK;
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

// The property's name in the library's text; nothing for a NULL or malformed name.
std::optional<std::string> NameOf(const char* name) {
  if (name == nullptr) return std::nullopt;
  return FromUtf8(name);
}

int Assign(HWND slider, const char* name, const std::function<std::optional<Variant>()>& value) {
  return OnWindowThread(slider, [&] {
    SliderWindow* window = SliderWindow::Of(slider);
    if (window == nullptr) return MOVARIX_E_NOTSLIDER;
    const std::optional<std::string> property = NameOf(name);
    if (!property) return MOVARIX_E_UNKNOWN;
    const std::optional<Variant> v = value();
    if (!v) return MOVARIX_E_BADVALUE;
    const SliderWindow::Hold hold(*window);  // an event handler may destroy the window meanwhile
    const hostkit::PresentScope present(*window);
    return ResultOf(control::SetProperty(window->Slider(), *property, *v));
  });
}

// The property's value, read on the window's thread.
int Read(HWND slider, const char* name, const std::function<int(const Variant&)>& take) {
  return OnWindowThread(slider, [&] {
    SliderWindow* window = SliderWindow::Of(slider);
    if (window == nullptr) return MOVARIX_E_NOTSLIDER;
    const std::optional<std::string> property = NameOf(name);
    if (!property) return MOVARIX_E_UNKNOWN;
    const std::optional<Variant> v = control::GetProperty(window->Slider(), *property);
    if (!v) return MOVARIX_E_UNKNOWN;
    try {
      return take(*v);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      return MOVARIX_E_BADVALUE;  // the value does not convert
    }
  });
}
}  // namespace

}  // namespace movarix::win32

using movarix::win32::SliderWindow;

extern "C" {

BOOL WINAPI MovarixTavrinRegister(void) {
  movarix::win32::InstallWin32Platform();
  return static_cast<BOOL>(movarix::win32::RegisterWindowClasses());
}

int WINAPI MovarixTavrinSetLong(HWND slider, const char* name, int32_t value) {
  return movarix::win32::Assign(slider, name, [&] {
    return std::optional<movarix::Variant>(movarix::Variant::FromLong(value));
  });
}

int WINAPI MovarixTavrinSetText(HWND slider, const char* name, const char* value) {
  return movarix::win32::Assign(slider, name, [&]() -> std::optional<movarix::Variant> {
    const std::optional<std::string> text = movarix::win32::FromUtf8(value != nullptr ? value : "");
    if (!text) return std::nullopt;
    return movarix::Variant::FromString(*text);
  });
}

int WINAPI MovarixTavrinGetLong(HWND slider, const char* name, int32_t* value) {
  return movarix::win32::Read(slider, name, [&](const movarix::Variant& v) {
    const std::optional<movarix::Long> number = movarix::hostkit::ToCallerLong(v);
    if (!number) return MOVARIX_E_BADVALUE;
    if (value != nullptr) *value = *number;
    return MOVARIX_OK;
  });
}

int WINAPI MovarixTavrinGetText(HWND slider, const char* name, char* buffer, int32_t size,
                                int32_t* length) {
  return movarix::win32::Read(slider, name, [&](const movarix::Variant& v) {
    return movarix::win32::CopyText(movarix::win32::ToUtf8(v.ToText()), buffer, size, length);
  });
}

int WINAPI MovarixTavrinSetEventProc(HWND slider, MOVARIXTAVRINEVENTPROC proc, void* context) {
  return movarix::win32::OnWindowThread(slider, [&] {
    SliderWindow* window = SliderWindow::Of(slider);
    if (window == nullptr) return MOVARIX_E_NOTSLIDER;
    window->proc = proc;
    window->procContext = context;
    return MOVARIX_OK;
  });
}

int WINAPI MovarixTavrinAbout(HWND slider) {
  return movarix::win32::OnWindowThread(slider, [&] {
    SliderWindow* window = SliderWindow::Of(slider);
    if (window == nullptr) return MOVARIX_E_NOTSLIDER;
    const SliderWindow::Hold hold(*window);
    const movarix::hostkit::PresentScope present(*window);
    window->Slider().About();
    return MOVARIX_OK;
  });
}

}  // extern "C"
