#include "movarix/errors/raise_error.h"

#include <ctime>

#include "movarix/errors/ombrel_error_handler.h"
#include "movarix/host/platform.h"

namespace movarix::errors {

std::string BuildMessage(Long Number, std::string_view Description, std::string_view ProcName,
                         Long LineNr, std::string_view ModuleKind, std::string_view ModuleName,
                         const host::AppInfo& app) {
  std::string m;
  m += "Error no.: " + std::to_string(Number) + "\r\n";
  m += "Error description: ";
  m += Description;
  m += "\r\nProject: " + app.Title + "\r\n";
  m += "Module: ";
  m += ModuleKind;
  m += ' ';
  m += ModuleName;
  m += "\r\nLine/Procedure: " + std::to_string(LineNr) + "/";
  m += ProcName;
  m += "\r\nVersion: " + std::to_string(app.Major) + "." + std::to_string(app.Minor) + "." +
       std::to_string(app.Revision);
  return m;
}

std::string BuildLogRecord(std::string_view message, std::string_view dateTime) {
  std::string r(dateTime);
  r += "\r\n";
  r += message;
  r += "\r\n";
  r.append(30, '-');
  r += "\r\n";
  return r;
}

std::string LogFilePath(const std::string& setting, const host::AppInfo& app) {
  const auto first = setting.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  std::string path = setting == "*app*" ? app.Path : setting;
  if (path.empty() || path.back() != '/') path += '/';
  path += kLogFileName;
  return path;
}

std::string GetRegValue(host::SettingsStore& store, host::SettingsRoot root,
                        std::string_view keyPath, std::string_view valueName) {
  constexpr std::size_t kBufferLength = 1024;
  std::optional<host::SettingValue> value;
  try {
    value = store.Query(root, keyPath, valueName);
  } catch (...) {
    return "";
  }
  if (!value) return "";
  const bool text =
      value->type == host::SettingType::Text || value->type == host::SettingType::ExpandText;
  // Text is stored with its terminating zero, which must fit the buffer too.
  const std::size_t stored = value->data.size() + (text ? 1 : 0);
  if (stored > kBufferLength) return "";
  if (!text) return "";
  std::string data = value->data;
  if (const auto zero = data.find('\0'); zero != std::string::npos) data.erase(zero);
  return data;
}

namespace {

std::string NowText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[128];
  const std::size_t n = std::strftime(buf, sizeof buf, "%x %X", &local);
  return std::string(buf, n);
}

// Only a regular file takes the record: a pipe or a device at the path means no log.
void AppendLog(const std::string& path, const std::string& message) {
  host::CurrentPlatform().files->AppendToRegularFile(path, BuildLogRecord(message, NowText()));
}

// Hands the report to the external component; true when it took care of it.
bool CallHandler(AutomationObject& component, Long Number, std::string_view Description,
                 std::string_view ProcName, Long LineNr, std::string_view ModuleKind,
                 std::string_view ModuleName) {
  const host::AppInfo& app = host::LibraryAppInfo();
  const std::string exe = host::GetHostExePath();
  std::string description(Description), procName(ProcName), kind(ModuleKind), name(ModuleName);
  Long number = Number, line = LineNr;
  if (auto* object = dynamic_cast<ErrorHandlerComponent*>(&component)) {
    object->RaiseError(exe, app, number, description, procName, line, kind, name);
    return true;
  }
#if !defined(__EMSCRIPTEN__)  // a WebAssembly module loads no native libraries
  if (auto* native = dynamic_cast<host::NativeComponent*>(&component)) {
    auto entry =
        reinterpret_cast<OmbrelErrorHandlerRaiseError>(native->Symbol(OMBREL_ERROR_HANDLER_ENTRY));
    if (entry == nullptr) return false;
    const OmbrelAppInfo info{app.Title.c_str(), app.Path.c_str(), app.FileName.c_str(),
                             app.Major,         app.Minor,        app.Revision};
    const char* d = description.c_str();
    const char* p = procName.c_str();
    const char* k = kind.c_str();
    const char* n = name.c_str();
    return entry(exe.c_str(), &info, &number, &d, &p, &line, &k, &n) == 0;
  }
#endif
  return false;
}

}  // namespace

void RaiseError(Long Number, std::string_view Description, std::string_view ProcName, Long LineNr,
                std::string_view ModuleKind, std::string_view ModuleName) noexcept {
  const host::Platform& platform = host::CurrentPlatform();
  // 1. The external error handler, if one is registered.
  std::shared_ptr<AutomationObject> handler;
  try {
    handler = platform.components->CreateObject(OMBREL_ERROR_HANDLER_NAME);
  } catch (...) {
  }
  try {
    // 2. The message.
    const std::string message = BuildMessage(Number, Description, ProcName, LineNr, ModuleKind,
                                             ModuleName, host::LibraryAppInfo());
    // 3, 4. The log, when the user configured a folder for it.
    try {
      const std::string setting = GetRegValue(*platform.settings, host::SettingsRoot::CurrentUser,
                                              kSettingsKey, kErrorLogValue);
      const std::string path = LogFilePath(setting, host::LibraryAppInfo());
      if (!path.empty()) AppendLog(path, message);
    } catch (...) {
    }
    // 5. The external handler takes the report; 6. otherwise the message box.
    bool handled = false;
    if (handler) {
      try {
        handled =
            CallHandler(*handler, Number, Description, ProcName, LineNr, ModuleKind, ModuleName);
      } catch (...) {
        handled = false;
      }
    }
    if (!handled) platform.messageBox->Show("Error", message, host::MessageBoxIcon::Critical);
  } catch (...) {
  }
  // 7. Release the component (the shared_ptr unloads it).
  handler.reset();
}

}  // namespace movarix::errors
