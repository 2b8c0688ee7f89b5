#include "movarix/host/components.h"

#include <dlfcn.h>

#include <string>

namespace movarix::host {

NativeComponent::~NativeComponent() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* NativeComponent::Symbol(const char* symbol) const { return dlsym(handle_, symbol); }

std::shared_ptr<AutomationObject> SharedLibraryComponents::CreateObject(std::string_view name) {
  const std::string path = RegisteredPath(name);
  if (path.empty() || path.front() != '/') Raise(ErrorNumber::CantCreateObject);
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) Raise(ErrorNumber::CantCreateObject);
  return std::make_shared<NativeComponent>(handle, path);
}

}  // namespace movarix::host
