#include "movarix/host/app_info.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace movarix::host {

std::filesystem::path LibraryFile() {
#if defined(__EMSCRIPTEN__)  // a WebAssembly module is one program: no library file to name
  return {};
#else
  Dl_info dl{};
  // The address of a function of this library names the file it was loaded from.
  if (dladdr(reinterpret_cast<void*>(&LibraryAppInfo), &dl) == 0 || dl.dli_fname == nullptr)
    return {};
  std::error_code ec;
  std::filesystem::path file = std::filesystem::canonical(dl.dli_fname, ec);
  if (ec) file = std::filesystem::absolute(dl.dli_fname, ec);
  return ec ? std::filesystem::path() : file;
#endif
}

std::string UserConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return "";
  return (std::filesystem::path(home) / ".config").string();
}

std::string GetHostExePath() {
#if defined(__EMSCRIPTEN__)  // a WebAssembly module's program is the page: no file to name
  return {};
#else
  std::error_code ec;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
#endif
}

}  // namespace movarix::host
