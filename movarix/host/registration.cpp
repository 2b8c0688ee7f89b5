// The registration files of components, the same on every platform: a file named after the
// component in the user's configuration folder whose first line is the library's path.
#include <filesystem>

#include "movarix/host/app_info.h"
#include "movarix/host/components.h"
#include "movarix/host/platform.h"

namespace movarix::host {

std::string SharedLibraryComponents::RegistrationFolder() {
  const std::string config = UserConfigFolder();
  return config.empty() ? "" : (std::filesystem::path(config) / "ombrel" / "components").string();
}

std::string SharedLibraryComponents::RegisteredPath(std::string_view name) {
#ifdef _WIN32
  constexpr std::string_view kSeparators = "/\\:";
#else
  constexpr std::string_view kSeparators = "/";
#endif
  const std::string folder = RegistrationFolder();
  // A registered name is a file name: nothing that could walk out of the folder.
  if (folder.empty() || name.empty() || name.find_first_of(kSeparators) != std::string_view::npos ||
      name == "." || name == "..") {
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
  return path;
}

}  // namespace movarix::host
