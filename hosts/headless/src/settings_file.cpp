#include "movarix/headless/settings_file.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "movarix/host/app_info.h"
#include "movarix/host/platform.h"

namespace movarix::headless {

std::string SettingsFile::DefaultPath() {
  const std::string config = host::UserConfigFolder();
  return config.empty() ? ""
                        : (std::filesystem::path(config) / "ombrel" / "settings.json").string();
}

std::optional<host::SettingValue> SettingsFile::Query(host::SettingsRoot, std::string_view keyPath,
                                                      std::string_view valueName) {
  if (path_.empty()) return std::nullopt;
  // Only a regular file of a sane size holds settings; a pipe at the path is not waited for.
  constexpr std::size_t kLimit = 1024 * 1024;
  std::string text;
  try {
    text = host::CurrentPlatform().files->ReadFile(path_, kLimit, host::ReadFrom::kRegularFile);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  const auto key = doc.find(std::string(keyPath));
  if (key == doc.end() || !key->is_object()) return std::nullopt;
  const auto value = key->find(std::string(valueName));
  if (value == key->end()) return std::nullopt;
  host::SettingValue result;
  if (value->is_string()) {
    result.type = host::SettingType::Text;
    result.data = value->get<std::string>();
  } else if (value->is_number_integer() && value->get<std::int64_t>() >= 0 &&
             value->get<std::int64_t>() <= 0xFFFFFFFF) {
    const auto v = static_cast<std::uint32_t>(value->get<std::int64_t>());
    result.type = host::SettingType::Dword;
    for (int i = 0; i < 4; ++i) result.data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  } else {
    result.type = host::SettingType::None;
  }
  return result;
}

}  // namespace movarix::headless
