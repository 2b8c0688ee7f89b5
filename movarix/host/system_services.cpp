#include "movarix/host/system_services.h"

#include <cstdlib>

namespace movarix::host {

std::optional<ThemeNames> EnvironmentSystemInfo::GetCurrentThemeName() {
  const char* scheme = std::getenv("OMBREL_COLOR_SCHEME");
  if (scheme == nullptr || scheme[0] == '\0') return std::nullopt;
  return ThemeNames::Luna(scheme);
}

}  // namespace movarix::host
