// RaiseError: the report of a failure that the failure rule did not skip. It logs the report
// when the user configured a log folder, then hands it to the external error handler or,
// without one, shows it in a modal message box titled "Error".
#pragma once

#include <string>
#include <string_view>

#include "movarix/host/app_info.h"
#include "movarix/host/automation.h"
#include "movarix/host/components.h"
#include "movarix/host/settings_store.h"

namespace movarix::errors {

inline constexpr std::string_view kSettingsKey = "Software\\Ombrel";
inline constexpr std::string_view kErrorLogValue = "ErrorLog";
inline constexpr std::string_view kLogFileName = "OmbrelError.txt";

// Never throws; failures while logging or handing on are ignored.
void RaiseError(Long Number, std::string_view Description, std::string_view ProcName, Long LineNr,
                std::string_view ModuleKind, std::string_view ModuleName) noexcept;

// The six-line report, lines joined by CR LF, no CR LF after the last.
std::string BuildMessage(Long Number, std::string_view Description, std::string_view ProcName,
                         Long LineNr, std::string_view ModuleKind, std::string_view ModuleName,
                         const host::AppInfo& app);

// One log record: "<date> <time>" CR LF, the message, CR LF, thirty "-", CR LF.
std::string BuildLogRecord(std::string_view message, std::string_view dateTime);

// The file the log goes to for a given "ErrorLog" setting, or "" for no log.
std::string LogFilePath(const std::string& setting, const host::AppInfo& app);

// Reads a text value of the settings store the way the library always has: a missing key or
// value, a value longer than the 1024-byte buffer, or a value that is not text gives "";
// text is cut at its first zero byte. A number (DWORD) counts as no setting.
std::string GetRegValue(host::SettingsStore& store, host::SettingsRoot root,
                        std::string_view keyPath, std::string_view valueName);

// An in-process error handler, registered with a host's component registry under
// "OmbrelErrorHandler.ErrorHandler". Returning normally means the report was taken care of;
// throwing means the call failed.
class ErrorHandlerComponent : public AutomationObject {
 public:
  virtual void RaiseError(const std::string& hostExePath, const host::AppInfo& app, Long& Number,
                          std::string& Description, std::string& ProcName, Long& LineNr,
                          std::string& ModuleKind, std::string& ModuleName) = 0;
};

}  // namespace movarix::errors
