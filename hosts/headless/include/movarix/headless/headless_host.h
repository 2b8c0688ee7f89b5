// The headless host: an in-memory host for tests and the command line. It installs itself as
// the platform while it lives, simulates the screen, records what the library does (property
// notices, events, message boxes, About windows) and can make any host operation fail.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "movarix/headless/fault_injector.h"
#include "movarix/headless/screen.h"
#include "movarix/headless/settings_file.h"
#include "movarix/host/components.h"
#include "movarix/host/control_site.h"
#include "movarix/host/message_box.h"
#include "movarix/host/platform.h"
#include "movarix/host/settings_store.h"
#include "movarix/host/twips_size.h"
#include "movarix/host/window_services.h"
#include "movarix/hostkit/pointer_input.h"
#include "movarix/hostkit/tool_window.h"
#include "movarix/text/font.h"

namespace movarix::headless {

class HeadlessSite;
class HeadlessToolWindow;

struct RecordedMessageBox {
  std::string title;
  std::string text;
  host::MessageBoxIcon icon;
};

struct RecordedEvent {
  host::DispId id;
  std::vector<Variant> args;  // as they were at the raise
};

struct HostOptions {
  // Also read settings from the user's settings file (SettingsFile) when a value was not set
  // in memory.
  bool userSettingsFile = false;
  // Also create components registered for the user (SharedLibraryComponents) when none was
  // registered in memory.
  bool userComponents = true;
  // Keep what the library did (notices, events, message boxes, About windows, sounds) for
  // MessageBoxes(), Events() and the like. A host that only passes them on (the command line
  // prints them through the callbacks) keeps nothing, so a long run stays in flat memory.
  bool keepRecords = true;
};

class HeadlessHost final : public host::HostServices {
 public:
  static constexpr Single kTwipsPerPixel = host::kTwipsPerPixel;

  explicit HeadlessHost(HostOptions options = {});
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  Screen& GetScreen() { return screen_; }
  FaultInjector& Faults() { return faults_; }
  host::SurfaceEnv Env() { return host::SurfaceEnv{colors_, &faults_}; }

  // A top-level form at screen (x, y), and a control site on it at (0, 0) of the form with
  // the given outer size in twips. The host does not deliver the first Resize: the control
  // asks for its size when it is ready.
  WindowHandle CreateForm(Long x, Long y, Long width, Long height);
  std::unique_ptr<HeadlessSite> CreateControlSite(WindowHandle form, Long widthTwips,
                                                  Long heightTwips);

  // Settings in memory ("Software\\Ombrel", "ErrorLog").
  void SetSetting(std::string keyPath, std::string valueName, host::SettingValue value);
  void SetTextSetting(std::string keyPath, std::string valueName, std::string text);
  void ClearSettings() { settings_.clear(); }

  // Message boxes shown so far; `onMessageBox` runs while a box is open (its modal loop).
  const std::vector<RecordedMessageBox>& MessageBoxes() const { return messageBoxes_; }
  void ClearMessageBoxes() { messageBoxes_.clear(); }
  std::function<void(const RecordedMessageBox&)> onMessageBox;
  const std::vector<host::AboutInfo>& AboutBoxes() const { return aboutBoxes_; }

  // Components created by name, before the user's registrations are asked.
  using Factory = std::function<std::shared_ptr<AutomationObject>()>;
  void RegisterComponent(std::string name, Factory factory);
  void UnregisterComponent(const std::string& name) { factories_.erase(name); }

  // Pending messages: DoEvents runs those pending when it is called, each once, in order.
  void Post(std::function<void()> message);
  void DoEvents();
  std::size_t PendingMessages() const { return pending_.size(); }

  // The host (the user) moves the keyboard focus to `window`; the controls hear of it.
  void GiveFocus(WindowHandle window);

  // Mouse buttons as GetAsyncKeyState reports them.
  void SetKeyDown(Long virtualKey, bool down);

  bool KeepsRecords() const { return options_.keepRecords; }

  // The sound files asked for, in order.
  const std::vector<std::string>& Sounds() const { return sounds_; }
  // The system version (NT 5.1 unless set) and the visual style's colour scheme (none unless
  // set: "NormalColor", "Metallic", "HomeStead"; the names as the platform delivers them).
  void SetVersion(host::SystemVersion version) { version_ = version; }
  void SetTheme(std::optional<host::ThemeNames> names) { theme_ = std::move(names); }
  void SetColorScheme(const std::string& scheme) { theme_ = host::ThemeNames::Luna(scheme); }

  // host::WindowServices
  host::Rect GetWindowRect(WindowHandle window) override;
  host::Point GetCursorPos() override;
  void SetCapture(WindowHandle window) override;
  void ReleaseCapture() override;
  void SetFocus(WindowHandle window) override;
  void SetWindowPos(WindowHandle window, WindowHandle insertAfter, Long x, Long y, Long cx, Long cy,
                    Long flags) override;
  void ShowWindow(WindowHandle window, Long command) override;
  Integer GetAsyncKeyState(Long virtualKey) override;
  void ShowAbout(const host::AboutInfo& info) override;
  std::unique_ptr<host::ToolWindow> CreateToolWindow() override;

  // The tool windows that exist now (the tooltip), in the order they were created.
  std::vector<HeadlessToolWindow*> ToolWindows() const;
  // The font of tool windows: the tooltip's font, the one every host draws with.
  text::Font& ToolFont();

  // host::SettingsStore
  std::optional<host::SettingValue> Query(host::SettingsRoot root, std::string_view keyPath,
                                          std::string_view valueName) override;
  // host::MessageBoxService
  void Show(std::string_view title, std::string_view text, host::MessageBoxIcon icon) override;
  // host::ComponentRegistry
  std::shared_ptr<AutomationObject> CreateObject(std::string_view name) override;
  // host::SoundService
  void PlaySound(const std::string& path) noexcept override;
  // The decimal separator of the numbers the user reads: the one set here, else the
  // environment variable MOVARIX_DECIMAL_SEPARATOR, else the process's numeric locale.
  void SetDecimalSeparator(std::optional<std::string> separator) {
    decimalSeparator_ = std::move(separator);
  }

  // host::NumberFormat
  std::string DecimalSeparator() override;

  // host::SystemInfo
  host::SystemVersion GetVersion() override;
  std::optional<host::ThemeNames> GetCurrentThemeName() override;

 private:
  void Gate(std::string_view operation) { faults_.Enter(operation); }
  void MoveFocus(WindowHandle window);

  HostOptions options_;
  Screen screen_;
  FaultInjector faults_;
  const host::SystemColors* colors_;
  std::map<std::pair<std::string, std::string>, host::SettingValue> settings_;
  SettingsFile settingsFile_;
  std::vector<RecordedMessageBox> messageBoxes_;
  std::vector<host::AboutInfo> aboutBoxes_;
  std::map<std::string, Factory, std::less<>> factories_;
  host::SharedLibraryComponents userComponents_;
  std::deque<std::function<void()>> pending_;
  std::map<Long, std::pair<bool, bool>> keys_;  // down now, pressed since last query
  std::vector<HeadlessToolWindow*> toolWindows_;
  std::vector<std::string> sounds_;
  host::SystemVersion version_{2, 5, 1};
  std::optional<host::ThemeNames> theme_;
  std::optional<std::string> decimalSeparator_;
  host::Platform previous_;

  friend class HeadlessToolWindow;
};

// A tool window on the simulated screen. It outlives its host safely: once the host is gone
// it only holds its pixels.
class HeadlessToolWindow final : public hostkit::ToolWindowBase {
 public:
  HeadlessToolWindow(HeadlessHost& host, WindowHandle window);
  ~HeadlessToolWindow() override;

  WindowHandle Hwnd() override;
  Single TextWidth(std::string_view text) override;
  Single TextHeight(std::string_view text) override;

  const Window* ScreenWindow() const;

 private:
  friend class HeadlessHost;
  HeadlessHost& Host();
  void PrintAt(std::string_view text, Long x, Long y, OleColor color) override;
  void WindowResized(Long width, Long height) override;
  void SizeOperation(std::string_view name) override;

  HeadlessHost* host_;
  WindowHandle window_;
};

// A control's site on the headless host. It records notices and events; `onEvent` is the
// host's event handler and may change the by-reference arguments.
class HeadlessSite : public host::TwipsSized<host::ChildSite> {
 public:
  HeadlessSite(HeadlessHost& host, WindowHandle window);
  ~HeadlessSite() override;

  // The notifications the host delivers (Resize after a size change, focus changes).
  void Attach(host::ControlNotifications* notifications) override;
  host::ControlNotifications* Notifications() const { return notifications_; }
  HeadlessHost& Host() { return host_; }

  // The host resizes the control (outer size in pixels); the control gets UserControl_Resize.
  void ResizePixels(Long width, Long height);
  // The control's window, for the host's own use (no operation of the library).
  WindowHandle Handle() const { return window_; }
  // The host moves the control's window to (x, y) of its parent.
  void MoveWindow(Long x, Long y);
  // A drag over or a drop on the control, delivered as the platform does: only while the
  // drop-target mode is not 0. Returns whether it was delivered; `effect` is what the control
  // hands back.
  bool DragOver(std::shared_ptr<AutomationObject> data, Long& effect, Integer button, Integer shift,
                Single x, Single y, Integer state);
  bool DragDrop(std::shared_ptr<AutomationObject> data, Long& effect, Integer button, Integer shift,
                Single x, Single y);

  // Pointer and key input, delivered as a window system delivers it: nothing reaches a
  // disabled control or a child of one. Runs `input` on the control's notifications when the
  // site takes input; returns whether it did.
  bool TakesInput() const;
  bool Deliver(const std::function<void(host::ControlNotifications&)>& input);
  // The window's raw pointer input (as SliderForm routes it), turned into its control's
  // notifications; what does not reach a disabled window is the caller's to hold back.
  hostkit::PointerInput& Input() { return input_; }

  const std::vector<std::string>& Notices() const { return notices_; }
  const std::vector<RecordedEvent>& Events() const { return events_; }
  void ClearRecords() {
    notices_.clear();
    events_.clear();
  }
  std::function<void(host::DispId, std::span<Variant>)> onEvent;
  std::function<void(std::string_view)> onNotice;
  // Called when a drawing pass of the control begins and when it has drawn everything.
  std::function<void()> onPassBegins, onPassEnded;
  // Called when the control disables its window: a press it or a child held ends there, as
  // on a lost capture. Without it, the window's own input and its children's end theirs.
  std::function<void()> onDisabled;

  HeadlessSite* Child(std::string_view name);
  // A site whose control the host has let go: nothing more reaches the host from it.
  void Kill();
  bool Dead() const { return dead_; }
  Boolean Enabled() const { return enabled_; }
  Integer OLEDropMode() const { return oleDropMode_; }

  // host::ControlSite
  host::Surface& UserSurface() override { return surface_; }
  WindowHandle Hwnd() override;
  void SetEnabled(Boolean enabled) override;
  void SetOLEDropMode(Integer mode) override;
  void PropertyChanged(std::string_view name) override;
  void RaiseEvent(host::DispId id, std::span<Variant> args) override;
  void DoEvents() override { host_.DoEvents(); }
  void PassBegins() override {
    if (onPassBegins) onPassBegins();
  }
  void PassEnded() override {
    if (onPassEnded) onPassEnded();
  }
  host::ChildSite& CreateChild(std::string_view name) override;
  host::SurfaceEnv OffscreenEnv() override { return host_.Env(); }
  // host::ChildSite (for a child control)
  Single Left() override { return left_; }
  Single Top() override { return top_; }
  void SetLeft(Single pixels) override;
  void SetTop(Single pixels) override;
  WindowHandle ContainerHwnd() override;

 private:
  host::Surface& SizedSurface() override { return surface_; }
  void WindowResized(Long width, Long height) override;
  host::ControlNotifications* ResizeListener() override { return notifications_; }
  void SizeOperation(std::string_view name) override { Gate(name); }
  void Gate(std::string_view operation) { host_.Faults().Enter(operation); }

  HeadlessHost& host_;
  WindowHandle window_;
  host::Surface surface_;
  hostkit::PointerInput input_{surface_};
  host::ControlNotifications* notifications_ = nullptr;
  HeadlessSite* parent_ = nullptr;  // the site of the control this one is a child of
  Single left_ = 0, top_ = 0;
  Boolean enabled_ = kTrue;
  Integer oleDropMode_ = 0;
  bool dead_ = false;
  std::vector<std::string> notices_;
  std::vector<RecordedEvent> events_;
  std::vector<std::pair<std::string, std::unique_ptr<HeadlessSite>>> children_;
};

}  // namespace movarix::headless
