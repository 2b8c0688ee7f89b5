#include "movarix/host/components.h"

#include "movarix/host/app_info.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
  if (folder.empty() || name.empty() || name.find('/') != std::string_view::npos ||
      name == "." || name == "..") {
    Raise(ErrorNumber::CantCreateObject);
  }
  std::ifstream registration(std::filesystem::path(folder) / std::string(name));
  std::string path;
  if (!registration || !std::getline(registration, path)) Raise(ErrorNumber::CantCreateObject);
  while (!path.empty() && (path.back() == '\r' || path.back() == ' ')) path.pop_back();
  if (path.empty() || path.front() != '/') Raise(ErrorNumber::CantCreateObject);
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) Raise(ErrorNumber::CantCreateObject);
  return std::make_shared<NativeComponent>(handle, path);
}

}  // namespace movarix::host
