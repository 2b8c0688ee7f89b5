// The file search that the POSIX and the Windows file systems share: std::filesystem's tests
// and its parsing of paths, the platform's own.
#include <filesystem>
#include <system_error>

#include "movarix/host/file_system.h"

namespace movarix::host {

namespace fs = std::filesystem;

bool StdExists(const std::string& path) noexcept {
  try {
    std::error_code ec;
    return fs::exists(fs::path(path), ec);
  } catch (...) {
    return false;
  }
}

PathParts StdSplit(const std::string& path) {
  const fs::path p(path);
  return {p.has_parent_path() ? p.parent_path().string() : std::string("."), p.filename().string()};
}

std::vector<std::string> StdNames(const std::string& folder) noexcept {
  std::vector<std::string> names;
  try {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(folder), ec)) {
      names.push_back(entry.path().filename().string());
    }
  } catch (...) {
  }
  return names;
}

}  // namespace movarix::host
