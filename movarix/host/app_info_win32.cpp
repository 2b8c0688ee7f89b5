// The library's file, the user's configuration folder and the program's path on Windows:
// found through the module functions.
#include "movarix/host/app_info.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace movarix::host {

namespace {
// The full path of a module ("" when it cannot be found); nullptr is the program.
std::filesystem::path ModulePath(HMODULE module) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);  // truncated: try a larger buffer
  }
}
}  // namespace

std::filesystem::path LibraryFile() {
  HMODULE self = nullptr;
  // The address of a function of this library names the DLL it was loaded from.
  if (GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&LibraryAppInfo), &self) == 0) {
    return {};
  }
  return ModulePath(self);
}

// The user's roaming application data folder (%APPDATA%); "" when it is not an absolute path.
std::string UserConfigFolder() {
  const char* appData = std::getenv("APPDATA");
  if (appData == nullptr || appData[0] == '\0') return "";
  const std::filesystem::path folder(appData);
  return folder.is_absolute() ? folder.string() : "";
}

std::string GetHostExePath() { return ModulePath(nullptr).string(); }

}  // namespace movarix::host
