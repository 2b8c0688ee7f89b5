#include "movarix/host/components.h"

#include "movarix/host/app_info.h"
#include "movarix/host/platform.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace movarix::host {

NativeComponent::~NativeComponent() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* NativeComponent::Symbol(const char* symbol) const { return dlsym(handle_, symbol); }

std::string SharedLibraryComponents::RegistrationFolder() {
  const std::string config = UserConfigFolder();
  return config.empty() ? "" : (std::filesystem::path(config) / "ombrel" / "components").string();
}

std::shared_ptr<AutomationObject> SharedLibraryComponents::CreateObject(std::string_view name) {
  const std::string folder = RegistrationFolder();
  // A registered name is a file name: nothing that could walk out of the folder.
  if (folder.empty() || name.empty() || name.find('/') != std::string_view::npos || name == "." ||
      name == "..") {
    Raise(ErrorNumber::CantCreateObject);
  }
  // Only a regular file registers: reading a pipe at the path would wait for a writer.
  constexpr std::size_t kLimit = 64 * 1024;
  std::string path;
  try {
    path = CurrentPlatform().files->ReadFile(
        (std::filesystem::path(folder) / std::string(name)).string(), kLimit,
        ReadFrom::kRegularFile);
  } catch (const RuntimeError&) {
    Raise(ErrorNumber::CantCreateObject);
  }
  if (const auto end = path.find('\n'); end != std::string::npos) path.erase(end);
  while (!path.empty() && (path.back() == '\r' || path.back() == ' ')) path.pop_back();
  if (path.empty() || path.front() != '/') Raise(ErrorNumber::CantCreateObject);
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) Raise(ErrorNumber::CantCreateObject);
  return std::make_shared<NativeComponent>(handle, path);
}

}  // namespace movarix::host
