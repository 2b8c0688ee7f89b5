// Components created by registered name. The default registry maps a name to a shared
// library through a per-user registration file (see SharedLibraryComponents).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "movarix/host/variant.h"

namespace movarix::host {

class ComponentRegistry {
 public:
  virtual ~ComponentRegistry() = default;
  // Creates the component registered under `name`; throws Can't create object (429) when
  // there is none or it cannot be loaded.
  virtual std::shared_ptr<AutomationObject> CreateObject(std::string_view name) = 0;
};

// A component that lives in a shared library; its methods are the library's C entry points.
class NativeComponent : public AutomationObject {
 public:
  NativeComponent(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  ~NativeComponent() override;
  NativeComponent(const NativeComponent&) = delete;
  NativeComponent& operator=(const NativeComponent&) = delete;

  // The entry point `symbol`, or nullptr when the library has none.
  void* Symbol(const char* symbol) const;
  const std::string& Path() const { return path_; }

 private:
  void* handle_;
  std::string path_;
};

// Registration: the file "$XDG_CONFIG_HOME/ombrel/components/<name>" (XDG_CONFIG_HOME
// defaults to "$HOME/.config") holds, on its first line, the absolute path of the shared
// library. A relative path, a missing file or a library that does not load means that the
// component is not available. Nothing is looked up in the current folder.
class SharedLibraryComponents final : public ComponentRegistry {
 public:
  std::shared_ptr<AutomationObject> CreateObject(std::string_view name) override;
  // The folder of the registration files, or "" when neither variable gives one.
  static std::string RegistrationFolder();
  // The first line of the regular file registering `name`, without trailing blanks; raises
  // Can't create object (429) for a name that is no plain file name or a file that cannot be read.
  static std::string RegisteredPath(std::string_view name);
};

}  // namespace movarix::host
