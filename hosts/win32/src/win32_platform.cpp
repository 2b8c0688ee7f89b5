#include "movarix/win32/win32_platform.h"

#include <windows.h>
// (these need the declarations of windows.h first)
#include <mmsystem.h>
#include <uxtheme.h>
#undef PlaySound  // mmsystem's name for PlaySoundW; the sound service's method has that name

#include <string>
#include <vector>

#include "movarix/host/file_system.h"
#include "movarix/host/number_format.h"
#include "movarix/win32/tavrin.h"

#include "com_components.h"
#include "handles.h"
#include "wide_text.h"
#include "win32_scale.h"
#include "win32_tool_window.h"

namespace movarix::win32 {

namespace {

void Check(BOOL ok) {
  if (!ok) Raise(ErrorNumber::InvalidProcedureCall);
}

// A slider's or a thumb's window.
bool IsLibraryWindow(HWND window) {
  wchar_t name[32] = {};
  if (window == nullptr || GetClassNameW(window, name, 32) == 0) return false;
  return lstrcmpiW(name, MOVARIX_TAVRIN_CLASS) == 0 || lstrcmpiW(name, L"MovarixTavrinThumb") == 0;
}

class Win32WindowServices final : public host::WindowServices {
 public:
  // The screen's coordinates in control pixels (ScreenFactor device pixels each).
  host::Rect GetWindowRect(host::WindowHandle window) override {
    RECT r{};
    Check(::GetWindowRect(HwndOf(window), &r));
    const int k = ScreenFactor();
    if (k == 1) return {r.left, r.top, r.right, r.bottom};
    return {ToControl(r.left, k), ToControl(r.top, k), ToControl(r.right, k),
            ToControl(r.bottom, k)};
  }
  host::Point GetCursorPos() override {
    POINT p{};
    Check(::GetCursorPos(&p));
    const int k = ScreenFactor();
    return {ToControl(p.x, k), ToControl(p.y, k)};
  }
  void SetCapture(host::WindowHandle window) override {
    if (::GetCapture() != HwndOf(window)) ::SetCapture(HwndOf(window));
  }
  // Only a capture one of the library's windows holds: the thumb's tracking never takes the
  // pointer from a menu or another window that captured it.
  void ReleaseCapture() override {
    if (IsLibraryWindow(::GetCapture())) ::ReleaseCapture();
  }
  void SetFocus(host::WindowHandle window) override {
    if (::GetFocus() != HwndOf(window)) ::SetFocus(HwndOf(window));
  }
  void SetWindowPos(host::WindowHandle window, host::WindowHandle insertAfter, Long x, Long y,
                    Long cx, Long cy, Long flags) override {
    if (Win32ToolWindow* tool = Win32ToolWindow::Find(HwndOf(window))) tool->Refresh();
    const int k = ScreenFactor();
    Check(::SetWindowPos(HwndOf(window), HwndOf(insertAfter), ToDevice(x, k), ToDevice(y, k),
                         ToDevice(cx, k), ToDevice(cy, k), static_cast<UINT>(flags)));
  }
  void ShowWindow(host::WindowHandle window, Long command) override {
    ::ShowWindow(HwndOf(window), command);
    if (Win32ToolWindow* tool = Win32ToolWindow::Find(HwndOf(window))) tool->Refresh();
  }
  Integer GetAsyncKeyState(Long virtualKey) override {
    return static_cast<Integer>(::GetAsyncKeyState(virtualKey));
  }
  void ShowAbout(const host::AboutInfo& info) override {
    const std::string text = info.product + " " + info.version + "\r\n" + info.family +
                             " components\r\n" + info.homePage + "\r\n\r\n" + info.helpText;
    MessageBoxW(GetActiveWindow(), Wide(text).c_str(), Wide(info.product).c_str(),
                MB_OK | MB_ICONINFORMATION);
  }
  std::unique_ptr<host::ToolWindow> CreateToolWindow() override {
    return std::make_unique<Win32ToolWindow>();
  }
};

// HKEY_CURRENT_USER\<keyPath>, read as the 8-bit registry functions deliver it.
class RegistrySettings final : public host::SettingsStore {
 public:
  std::optional<host::SettingValue> Query(host::SettingsRoot, std::string_view keyPath,
                                          std::string_view valueName) override {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, std::string(keyPath).c_str(), 0, KEY_READ | KEY_WRITE,
                      &key) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    const std::string name(valueName);
    DWORD type = 0, size = 0;
    std::optional<host::SettingValue> result;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
      std::string data(size, '\0');
      if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                           &size) == ERROR_SUCCESS) {
        data.resize(size);
        host::SettingType t = host::SettingType::None;
        if (type == REG_SZ) t = host::SettingType::Text;
        if (type == REG_EXPAND_SZ) t = host::SettingType::ExpandText;
        if (type == REG_BINARY) t = host::SettingType::Binary;
        if (type == REG_DWORD) t = host::SettingType::Dword;
        // Text is stored with its terminating zero.
        if ((t == host::SettingType::Text || t == host::SettingType::ExpandText) && !data.empty() &&
            data.back() == '\0') {
          data.pop_back();
        }
        result = host::SettingValue{t, std::move(data)};
      }
    }
    RegCloseKey(key);
    return result;
  }
};

class Win32MessageBox final : public host::MessageBoxService {
 public:
  void Show(std::string_view title, std::string_view text, host::MessageBoxIcon icon) override {
    const UINT style = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND |
                       (icon == host::MessageBoxIcon::Critical ? MB_ICONSTOP : MB_ICONINFORMATION);
    MessageBoxW(GetActiveWindow(), Wide(text).c_str(), Wide(title).c_str(), style);
  }
};

class Win32Sound final : public host::SoundService {
 public:
  void PlaySound(const std::string& path) noexcept override {
    try {
      PlaySoundW(Wide(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    } catch (...) {
    }
  }
};

class Win32SystemInfo final : public host::SystemInfo {
 public:
  host::SystemVersion GetVersion() override {
    OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = sizeof(v);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Check(GetVersionExW(&v));
#pragma GCC diagnostic pop
    return {static_cast<Long>(v.dwPlatformId), static_cast<Long>(v.dwMajorVersion),
            static_cast<Long>(v.dwMinorVersion)};
  }
  std::optional<host::ThemeNames> GetCurrentThemeName() override {
    wchar_t file[MAX_PATH] = {}, color[MAX_PATH] = {}, size[MAX_PATH] = {};
    if (FAILED(::GetCurrentThemeName(file, MAX_PATH, color, MAX_PATH, size, MAX_PATH))) {
      return std::nullopt;
    }
    return host::ThemeNames{Narrow(file) + '\0', Narrow(color) + '\0', Narrow(size) + '\0'};
  }
};

// The decimal separator of the user's locale, in the system's code page as the host's text.
class Win32NumberFormat final : public host::NumberFormat {
 public:
  std::string DecimalSeparator() override {
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) == 0) return ".";
    const std::string narrow = Narrow(separator);
    return narrow.empty() ? "." : narrow;
  }
};

}  // namespace

void InstallWin32Platform() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  static Win32WindowServices windows;
  static RegistrySettings settings;
  static Win32MessageBox messageBox;
  static ComComponents components;
  static Win32Sound sound;
  static Win32SystemInfo system;
  static host::Win32FileSystem files;
  static Win32NumberFormat numbers;
  host::InstallPlatform({.windows = &windows,
                         .settings = &settings,
                         .messageBox = &messageBox,
                         .components = &components,
                         .sound = &sound,
                         .system = &system,
                         .files = &files,
                         .numbers = &numbers});
}

void YieldOnce() {
  // What is there now, not what handling it posts anew: a bounded round. An empty queue is not
  // asked: a PeekMessage that finds nothing goes on to wait once for the system's events (under
  // Wine, a call to its server and a look at the X connection), much of a drag step's time.
  constexpr UINT kTaken = QS_POSTMESSAGE | QS_TIMER | QS_HOTKEY | QS_SENDMESSAGE | QS_PAINT;
  MSG msg;
  for (int budget = 256; budget > 0 && HIWORD(GetQueueStatus(kTaken)) != 0; --budget) {
    if (!PeekMessageW(&msg, nullptr, 0, 0,
                      PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE | PM_QS_PAINT)) {
      break;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the program's own loop
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Win32ToolWindow::RefreshAll();
}

}  // namespace movarix::win32
