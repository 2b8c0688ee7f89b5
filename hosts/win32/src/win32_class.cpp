// (the sites first: the library's headers are read before <windows.h> and its RGB macro)
#include "win32_sites.h"

#include "handles.h"
#include "win32_class.h"

namespace movarix::win32 {

namespace {
constexpr int kTagOffset = 0;
constexpr int kObjectOffset = sizeof(LONG_PTR);
constexpr int kExtraBytes = 2 * sizeof(LONG_PTR);

ATOM g_sliderAtom = 0, g_thumbAtom = 0;

ATOM Register(const wchar_t* name, WNDPROC proc) {
  WNDCLASSEXW c{};
  c.cbSize = sizeof(c);
  c.style = CS_GLOBALCLASS;
  c.lpfnWndProc = proc;
  c.cbWndExtra = kExtraBytes;
  c.hInstance = ThisModule();
  c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  c.lpszClassName = name;
  ATOM atom = RegisterClassExW(&c);
  if (atom == 0 && GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
    // Registered before by this module (a second call): its atom.
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    atom = static_cast<ATOM>(GetClassInfoExW(ThisModule(), name, &existing));
    if (atom != 0 && existing.lpfnWndProc != proc) atom = 0;
  }
  return atom;
}

bool IsOurs(HWND window, WindowKind kind) {
  if (window == nullptr || !IsWindow(window)) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return false;
  const ATOM atom = kind == WindowKind::kSlider ? g_sliderAtom : g_thumbAtom;
  if (atom == 0 || GetClassWord(window, GCW_ATOM) != atom) return false;
  if (reinterpret_cast<HINSTANCE>(GetClassLongPtrW(window, GCLP_HMODULE)) != ThisModule()) {
    return false;
  }
  if (GetClassLongPtrW(window, GCL_CBWNDEXTRA) != kExtraBytes) return false;
  return GetWindowLongPtrW(window, kTagOffset) == static_cast<LONG_PTR>(kind);
}
}  // namespace

bool RegisterWindowClasses() {
  static const bool registered = [] {
    g_thumbAtom = Register(kThumbClass, &ThumbSite::WindowProc);
    g_sliderAtom = Register(MOVARIX_TAVRIN_CLASS, &SliderWindow::WindowProc);
    return g_thumbAtom != 0 && g_sliderAtom != 0;
  }();
  return registered;
}

void StoreObject(HWND window, WindowKind kind, void* object) {
  SetWindowLongPtrW(window, kObjectOffset, reinterpret_cast<LONG_PTR>(object));
  SetWindowLongPtrW(window, kTagOffset, object != nullptr ? static_cast<LONG_PTR>(kind) : 0);
}

void* StoredObject(HWND window, WindowKind kind) {
  if (!IsOurs(window, kind)) return nullptr;
  return reinterpret_cast<void*>(GetWindowLongPtrW(window, kObjectOffset));
}

UINT CallMessage() {
  static const UINT message = RegisterWindowMessageW(L"MovarixTavrinCall");
  return message;
}

WPARAM CallCookie() {
  // Differs per process: a call posted from another process is not taken for one of ours.
  static const WPARAM cookie = static_cast<WPARAM>(reinterpret_cast<UINT_PTR>(&CallCookie)) ^
                               (static_cast<WPARAM>(GetCurrentProcessId()) << 7) ^
                               static_cast<WPARAM>(GetTickCount64());
  return cookie;
}

}  // namespace movarix::win32
