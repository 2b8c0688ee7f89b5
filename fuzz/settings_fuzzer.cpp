// Bytes as the files the library reads from the user's configuration folder: the settings file
// (queried for arbitrary keys and for the error log's folder) and a component's registration
// file (its first line the library's path). Only what they say is read back; nothing named in
// them is loaded. Checked: a text setting is text, a registered path is one line without the
// blanks around it, a name that could leave the registration folder is refused.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "movarix/errors/raise_error.h"
#include "movarix/headless/headless_host.h"
#include "movarix/headless/settings_file.h"
#include "movarix/host/app_info.h"
#include "movarix/host/components.h"
#include "movarix/host/platform.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

fs::path& Config() {
  static fs::path config;
  return config;
}

void Write(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Config() = fs::temp_directory_path() / ("movarix-settings-fuzz-" + std::to_string(getpid()));
  fs::create_directories(Config() / "ombrel" / "components");
  ::setenv("XDG_CONFIG_HOME", Config().c_str(), 1);
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(Config(), ec);
  });
  return 0;
}

// The input: the settings file, a zero byte, the registration file, a zero byte, the
// component's name, a zero byte, the key path and the value name to ask for (split at a tab).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace movarix;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string parts[4];
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = i == 3 ? std::string::npos : input.find('\0', start);
    parts[i] = start <= input.size() ? input.substr(start, end - start) : "";
    start = end == std::string::npos ? input.size() + 1 : end + 1;
  }
  const fs::path settingsPath = Config() / "ombrel" / "settings.json";
  Write(settingsPath, parts[0]);

  headless::SettingsFile settings(settingsPath.string());
  const std::size_t tab = parts[3].find('\t');
  const std::string key = parts[3].substr(0, tab);
  const std::string value = tab == std::string::npos ? "" : parts[3].substr(tab + 1);
  for (const auto& [k, v] :
       {std::pair<std::string, std::string>{key, value},
        {std::string(errors::kSettingsKey), std::string(errors::kErrorLogValue)}}) {
    const auto found = settings.Query(host::SettingsRoot::CurrentUser, k, v);
    const std::string text = errors::GetRegValue(settings, host::SettingsRoot::CurrentUser, k, v);
    if (text.find('\0') != std::string::npos) Broken("a text setting ends at a zero byte");
    if (text.size() >= 1024) Broken("a text setting fits the buffer");
    if (!text.empty() && (!found || (found->type != host::SettingType::Text &&
                                     found->type != host::SettingType::ExpandText))) {
      Broken("only a text value gives text");
    }
  }
  // The error log's file for what the settings say (computed only: nothing is written).
  const std::string log =
      errors::LogFilePath(errors::GetRegValue(settings, host::SettingsRoot::CurrentUser,
                                              errors::kSettingsKey, errors::kErrorLogValue),
                          host::LibraryAppInfo());
  if (!log.empty() && fs::path(log).filename() != errors::kLogFileName) {
    Broken("the log is the log file of its folder");
  }

  // The registration: a plain file name holds one line.
  const std::string& name = parts[2];
  const bool plain = !name.empty() && name.find('/') == std::string::npos && name != "." &&
                     name != ".." && name.size() < 200;
  if (plain) Write(Config() / "ombrel" / "components" / name, parts[1]);
  try {
    const std::string path = host::SharedLibraryComponents::RegisteredPath(name);
    if (!plain) Broken("a name that is no plain file name is refused");
    if (path.find('\n') != std::string::npos) Broken("a registered path is one line");
    if (!path.empty() && (path.back() == ' ' || path.back() == '\r')) {
      Broken("a registered path has no blanks after it");
    }
  } catch (const RuntimeError&) {
  }
  if (plain) fs::remove(Config() / "ombrel" / "components" / name);
  return 0;
}
