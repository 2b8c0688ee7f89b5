// The platform's system services that the utility object uses: playing a sound file, the
// system version, and the names of the active visual style.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "movarix/host/automation.h"

namespace movarix::host {

class SoundService {
 public:
  virtual ~SoundService() = default;
  // Starts playing the sound file and returns at once; a later call replaces a sound that is
  // still playing. A file that cannot be played stays silent. Never throws.
  virtual void PlaySound(const std::string& path) noexcept = 0;
};

struct SystemVersion {
  Long platformId = 0;  // 2: the NT family
  Long major = 0;
  Long minor = 0;
};

// The active visual style's names as the platform delivers them: each a buffer that normally
// holds its text followed by a zero character.
struct ThemeNames {
  std::string styleFile;
  std::string colorScheme;
  std::string size;
  // The names of the Luna style at its normal size in the colour scheme `scheme`
  // ("NormalColor", "Metallic", "HomeStead"), each with its zero character.
  static ThemeNames Luna(std::string_view scheme) {
    return {std::string("Luna") + '\0', std::string(scheme) + '\0',
            std::string("NormalSize") + '\0'};
  }
};

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  virtual SystemVersion GetVersion() = 0;
  // Nothing when no visual style is active.
  virtual std::optional<ThemeNames> GetCurrentThemeName() = 0;
};

// The default on Linux desktops: the version of the style's own platform (NT 5.1), and the
// colour scheme named by the environment variable OMBREL_COLOR_SCHEME ("NormalColor",
// "Metallic", "HomeStead"); unset or empty means no visual style.
class EnvironmentSystemInfo final : public SystemInfo {
 public:
  SystemVersion GetVersion() override { return {2, 5, 1}; }
  std::optional<ThemeNames> GetCurrentThemeName() override;
};

}  // namespace movarix::host
