// Components in DLLs on Windows: loaded with LoadLibraryW, their entry points found with
// GetProcAddress. The registration file is the same as on other platforms, in the user's
// configuration folder (%APPDATA%\ombrel\components\<name>), and names the DLL's absolute path.
#include "movarix/host/components.h"

#include <windows.h>

#include <filesystem>

namespace movarix::host {

NativeComponent::~NativeComponent() {
  if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
}

void* NativeComponent::Symbol(const char* symbol) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), symbol));
}

std::shared_ptr<AutomationObject> SharedLibraryComponents::CreateObject(std::string_view name) {
  const std::string path = RegisteredPath(name);
  const std::filesystem::path file(path);
  // Only a full path with its drive or share: nothing is looked up along the DLL search path.
  if (path.empty() || !file.is_absolute()) Raise(ErrorNumber::CantCreateObject);
  HMODULE handle = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (handle == nullptr) Raise(ErrorNumber::CantCreateObject);
  return std::make_shared<NativeComponent>(handle, path);
}

}  // namespace movarix::host
