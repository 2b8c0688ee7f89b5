// Components by registered name on Win32: a COM class found through its programmatic
// identifier (CLSIDFromProgID) and created in or out of process; its methods are called by name
// through IDispatch. Where no such class can be created, the library's registration file
// names a DLL with C entry points (SharedLibraryComponents).
#pragma once

#include "movarix/host/components.h"

namespace movarix::win32 {

class ComComponents final : public host::ComponentRegistry {
 public:
  std::shared_ptr<AutomationObject> CreateObject(std::string_view name) override;

 private:
  host::SharedLibraryComponents files_;
};

}  // namespace movarix::win32
