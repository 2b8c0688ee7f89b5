// The library's application information, the same on every platform once the platform's
// loader has named the file (app_info_posix.cpp, app_info_win32.cpp).
#include "movarix/host/app_info.h"

#include "movarix/host/version.h"

namespace movarix::host {

AppInfo AppInfoOf(const std::filesystem::path& file) {
  AppInfo info;
  info.Major = kVersionMajor;
  info.Minor = kVersionMinor;
  info.Revision = kVersionRevision;
  if (!file.empty()) {
    info.FileName = file.filename().string();
    info.Path = file.parent_path().string();
    info.Title = LibraryTitle(info.FileName);
  }
  if (info.Title.empty()) info.Title = "Movarix";
  return info;
}

const AppInfo& LibraryAppInfo() {
  static const AppInfo info = AppInfoOf(LibraryFile());
  return info;
}

}  // namespace movarix::host
