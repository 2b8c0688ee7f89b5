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

#ifdef __EMSCRIPTEN__
// A WebAssembly module has neither the process's files nor native libraries: its host gives
// its own, and until then there is nothing to read, write or load.
class NoFiles final : public FileSystem {
 public:
  std::unique_ptr<FileWriter> CreateWriter(const std::string&) override {
    throw FileError(FileProblem::kMissing, "no file system");
  }
  std::string ReadFile(const std::string&, std::size_t, ReadFrom) override {
    throw FileError(FileProblem::kMissing, "no file system");
  }
  bool AppendToRegularFile(const std::string&, std::string_view) noexcept override { return false; }
  bool IsRegularFile(const std::string&) noexcept override { return false; }
  bool Exists(const std::string&) noexcept override { return false; }
  PathParts Split(const std::string& path) override { return {".", path}; }
  std::vector<std::string> Names(const std::string&) noexcept override { return {}; }
};

class NoComponents final : public ComponentRegistry {
 public:
  std::shared_ptr<AutomationObject> CreateObject(std::string_view) override {
    Raise(ErrorNumber::CantCreateObject);
  }
};
#endif

Platform Defaults() {
  static NoWindows windows;
  static NoSettings settings;
  static StderrMessageBox messageBox;
  static NoSound sound;
  static EnvironmentSystemInfo system;
#if defined(__EMSCRIPTEN__)
  static NoComponents components;
  static NoFiles files;
#elif defined(_WIN32)
  static SharedLibraryComponents components;
  static Win32FileSystem files;
#else
  static SharedLibraryComponents components;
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
