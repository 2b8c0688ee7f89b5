// The platform: the process-wide services the library uses outside any one control (window
// functions, settings, message box, components). A host installs its own at start-up;
// until then the library uses inert defaults (no settings, message boxes to standard error, no
// sound, the visual style named by OMBREL_COLOR_SCHEME).
#pragma once

#include "movarix/host/components.h"
#include "movarix/host/fault_gate.h"
#include "movarix/host/file_system.h"
#include "movarix/host/message_box.h"
#include "movarix/host/number_format.h"
#include "movarix/host/settings_store.h"
#include "movarix/host/system_colors.h"
#include "movarix/host/system_services.h"
#include "movarix/host/window_services.h"

namespace movarix::host {

struct Platform {
  WindowServices* windows = nullptr;
  SettingsStore* settings = nullptr;
  MessageBoxService* messageBox = nullptr;
  ComponentRegistry* components = nullptr;
  const SystemColors* colors = nullptr;
  FaultGate* gate = nullptr;
  SoundService* sound = nullptr;
  SystemInfo* system = nullptr;
  FileSystem* files = nullptr;
  NumberFormat* numbers = nullptr;
};

// The services a host implements in one object of its own (a host without a window system
// underneath, such as the headless and the web hosts).
class HostServices : public WindowServices,
                     public SettingsStore,
                     public MessageBoxService,
                     public ComponentRegistry,
                     public SoundService,
                     public SystemInfo,
                     public NumberFormat {
 public:
  // A platform whose services are this object's; the rest are the defaults.
  Platform Services() {
    return {.windows = this,
            .settings = this,
            .messageBox = this,
            .components = this,
            .sound = this,
            .system = this,
            .numbers = this};
  }

 protected:
  ~HostServices() = default;
};

// The services in force; members left null in the installed platform are the defaults.
const Platform& CurrentPlatform();
// Installs `platform` and returns the one it replaces.
Platform InstallPlatform(const Platform& platform);

// Installs a platform for the lifetime of the object, then restores the previous one.
class ScopedPlatform {
 public:
  explicit ScopedPlatform(const Platform& platform) : previous_(InstallPlatform(platform)) {}
  ~ScopedPlatform() { InstallPlatform(previous_); }
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;

 private:
  Platform previous_;
};

}  // namespace movarix::host
