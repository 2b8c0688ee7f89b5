#include "movarix/host/system_services.h"

#include <cstdlib>

namespace movarix::host {

std::optional<ThemeNames> EnvironmentSystemInfo::GetCurrentThemeName() {
  const char* scheme = std::getenv("OMBREL_COLOR_SCHEME");
  if (scheme == nullptr || scheme[0] == '\0') return std::nullopt;
  return ThemeNames{std::string("Luna") + '\0', std::string(scheme) + '\0',
                    std::string("NormalSize") + '\0'};
}

}  // namespace movarix::host
