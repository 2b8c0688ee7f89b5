// The per-user settings store: values under a key path, typed like registry values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "movarix/host/automation.h"

namespace movarix::host {

enum class SettingsRoot { CurrentUser };

enum class SettingType : Long { None = 0, Text = 1, ExpandText = 2, Binary = 3, Dword = 4 };

struct SettingValue {
  SettingType type = SettingType::None;
  std::string data;  // text as stored (no terminating zero), or the value's raw bytes
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Opens `keyPath` (read and write access) and reads `valueName`. Nothing when the key or the
  // value is missing or cannot be read. Never throws.
  virtual std::optional<SettingValue> Query(SettingsRoot root, std::string_view keyPath,
                                            std::string_view valueName) = 0;
};

}  // namespace movarix::host
