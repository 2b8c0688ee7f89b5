#include "movarix/host/platform.h"

#include <cstdio>
#include <string>

namespace movarix::host {

namespace {

class NoWindows final : public WindowServices {
 public:
  Rect GetWindowRect(WindowHandle) override { return {}; }
  Point GetCursorPos() override { return {}; }
  void SetCapture(WindowHandle) override {}
  void ReleaseCapture() override {}
  void SetFocus(WindowHandle) override {}
  void SetWindowPos(WindowHandle, WindowHandle, Long, Long, Long, Long, Long) override {}
  void ShowWindow(WindowHandle, Long) override {}
  Integer GetAsyncKeyState(Long) override { return 0; }
  void ShowAbout(const AboutInfo&) override {}
  std::unique_ptr<ToolWindow> CreateToolWindow() override { Raise(ErrorNumber::CantCreateObject); }
};

class NoSettings final : public SettingsStore {
 public:
  std::optional<SettingValue> Query(SettingsRoot, std::string_view, std::string_view) override {
    return std::nullopt;
  }
};

class StderrMessageBox final : public MessageBoxService {
 public:
  void Show(std::string_view title, std::string_view text, MessageBoxIcon) override {
    std::string out(title);
    out += ": ";
    for (char c : text) {
      if (c != '\r') out += c;
    }
    std::fprintf(stderr, "%s\n", out.c_str());
  }
};

class NoSound final : public SoundService {
 public:
  void PlaySound(const std::string&) noexcept override {}
};

Platform Defaults() {
  static NoWindows windows;
  static NoSettings settings;
  static StderrMessageBox messageBox;
  static SharedLibraryComponents components;
  static NoSound sound;
  static EnvironmentSystemInfo system;
#ifdef _WIN32
  static Win32FileSystem files;
#else
  static PosixFileSystem files;
#endif
  static ProcessNumberFormat numbers;
  return Platform{&windows, &settings, &messageBox, &components, &XpBlueColors::Instance(),
                  nullptr,  &sound,    &system,     &files,      &numbers};
}

Platform& Installed() {
  static Platform platform;
  return platform;
}

Platform& Effective() {
  static Platform effective = Defaults();
  return effective;
}

}  // namespace

const Platform& CurrentPlatform() { return Effective(); }

Platform InstallPlatform(const Platform& platform) {
  Platform previous = Installed();
  Installed() = platform;
  const Platform d = Defaults();
  Platform& e = Effective();
  e.windows = platform.windows ? platform.windows : d.windows;
  e.settings = platform.settings ? platform.settings : d.settings;
  e.messageBox = platform.messageBox ? platform.messageBox : d.messageBox;
  e.components = platform.components ? platform.components : d.components;
  e.colors = platform.colors ? platform.colors : d.colors;
  e.gate = platform.gate;
  e.sound = platform.sound ? platform.sound : d.sound;
  e.system = platform.system ? platform.system : d.system;
  e.files = platform.files ? platform.files : d.files;
  e.numbers = platform.numbers ? platform.numbers : d.numbers;
  return previous;
}

}  // namespace movarix::host
