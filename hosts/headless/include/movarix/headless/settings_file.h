// The per-user settings file: "$XDG_CONFIG_HOME/ombrel/settings.json" ("$HOME/.config" when
// XDG_CONFIG_HOME is unset), a JSON object whose members are key paths, each an object of
// values. A JSON string is a text value, a whole number a DWORD, anything else a value of no
// known type:
//
//   { "Software\\Ombrel": { "ErrorLog": "*app*" } }
//
// The file is read on every query. A missing, unreadable or garbled file holds no settings.
#pragma once

#include <string>

#include "movarix/host/settings_store.h"

namespace movarix::headless {

class SettingsFile final : public host::SettingsStore {
 public:
  SettingsFile() : path_(DefaultPath()) {}
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}

  std::optional<host::SettingValue> Query(host::SettingsRoot root, std::string_view keyPath,
                                          std::string_view valueName) override;

  const std::string& Path() const { return path_; }
  static std::string DefaultPath();  // "" when neither variable gives a folder

 private:
  std::string path_;
};

}  // namespace movarix::headless
