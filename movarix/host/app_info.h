// The library's own application information: its file, its folder and its version.
#pragma once

#include <filesystem>
#include <string>

#include "movarix/host/automation.h"

namespace movarix::host {

struct AppInfo {
  std::string Title;  // the library file's name without "lib" and extensions: "Movarix"
  std::string Path;   // the folder that holds the library file, without a trailing "/"
  std::string FileName;
  Long Major = 0;
  Long Minor = 0;
  Long Revision = 0;
};

// Found at run time from the loaded library itself (not from the executable).
const AppInfo& LibraryAppInfo();

// The file this library was loaded from, found through the platform's loader; empty when it
// cannot be found.
std::filesystem::path LibraryFile();

// The information of the library loaded from `file`, with the version this one was built as;
// for an empty `file` only the version and the title "Movarix".
AppInfo AppInfoOf(const std::filesystem::path& file);

// The title a library's file name gives: without a leading "lib" and without its extensions
// ("libMovarix.so.0" and "Movarix.dll" both give "Movarix").
inline std::string LibraryTitle(std::string fileName) {
  if (fileName.rfind("lib", 0) == 0) fileName.erase(0, 3);
  if (const auto dot = fileName.find('.'); dot != std::string::npos) fileName.erase(dot);
  return fileName;
}

// The folder of this user's configuration: $XDG_CONFIG_HOME, or $HOME/.config when that is not
// an absolute path; "" when neither gives one.
std::string UserConfigFolder();

// The full path of the executable of the current process ("" when it cannot be found).
std::string GetHostExePath();

}  // namespace movarix::host
