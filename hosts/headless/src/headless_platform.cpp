#include "movarix/headless/headless_host.h"

#include <algorithm>
#include <cstdlib>

#include "movarix/host/runtime_error.h"
#include "movarix/text/tooltip_font.h"

namespace movarix::headless {

HeadlessHost::HeadlessHost(HostOptions options)
    : options_(options), colors_(&host::XpBlueColors::Instance()) {
  host::Platform platform = Services();
  platform.colors = colors_;
  platform.gate = &faults_;
  previous_ = host::InstallPlatform(platform);
}

HeadlessHost::~HeadlessHost() {
  for (HeadlessToolWindow* w : toolWindows_) w->host_ = nullptr;
  host::InstallPlatform(previous_);
}

WindowHandle HeadlessHost::CreateForm(Long x, Long y, Long width, Long height) {
  return screen_.Create(0, "form", x, y, width, height);
}

std::unique_ptr<HeadlessSite> HeadlessHost::CreateControlSite(WindowHandle form, Long widthTwips,
                                                              Long heightTwips) {
  const WindowHandle window = screen_.Create(form, "control", 0, 0, host::TwipsToPixels(widthTwips),
                                             host::TwipsToPixels(heightTwips));
  auto site = std::make_unique<HeadlessSite>(*this, window);
  FaultInjector::Hold hold(faults_);
  site->UserSurface().SetSize(host::TwipsToPixels(widthTwips), host::TwipsToPixels(heightTwips));
  return site;
}

void HeadlessHost::SetSetting(std::string keyPath, std::string valueName,
                              host::SettingValue value) {
  settings_[{std::move(keyPath), std::move(valueName)}] = std::move(value);
}

void HeadlessHost::SetTextSetting(std::string keyPath, std::string valueName, std::string text) {
  SetSetting(std::move(keyPath), std::move(valueName),
             host::SettingValue{host::SettingType::Text, std::move(text)});
}

void HeadlessHost::RegisterComponent(std::string name, Factory factory) {
  factories_[std::move(name)] = std::move(factory);
}

void HeadlessHost::Post(std::function<void()> message) { pending_.push_back(std::move(message)); }

void HeadlessHost::DoEvents() {
  Gate("DoEvents");
  // Only the messages pending now; those they post wait for the next yield.
  std::size_t n = pending_.size();
  while (n-- > 0 && !pending_.empty()) {
    auto message = std::move(pending_.front());
    pending_.pop_front();
    message();
  }
}

void HeadlessHost::SetKeyDown(Long virtualKey, bool down) {
  auto& [isDown, pressed] = keys_[virtualKey];
  if (down && !isDown) pressed = true;
  isDown = down;
}

host::Rect HeadlessHost::GetWindowRect(WindowHandle window) {
  Gate("GetWindowRect");
  if (!screen_.Exists(window)) Raise(ErrorNumber::InvalidProcedureCall);
  return screen_.ScreenRect(window);
}

host::Point HeadlessHost::GetCursorPos() {
  Gate("GetCursorPos");
  return screen_.cursor;
}

void HeadlessHost::SetCapture(WindowHandle window) {
  Gate("SetCapture");
  if (screen_.Exists(window)) screen_.capture = window;
}

// Only a capture a control's window holds: a form (a popup) that took the pointer keeps it.
void HeadlessHost::ReleaseCapture() {
  Gate("ReleaseCapture");
  const Window* holder = screen_.Find(screen_.capture);
  if (holder == nullptr || holder->kind != "form") screen_.capture = 0;
}

void HeadlessHost::SetFocus(WindowHandle window) {
  Gate("SetFocus");
  MoveFocus(window);
}

void HeadlessHost::GiveFocus(WindowHandle window) { MoveFocus(window); }

void HeadlessHost::MoveFocus(WindowHandle window) {
  if (!screen_.Exists(window) || screen_.focus == window) return;
  const WindowHandle previous = screen_.focus;
  screen_.focus = window;
  if (Window* old = screen_.Find(previous); old != nullptr && old->notifications != nullptr) {
    old->notifications->UserControl_ExitFocus();
  }
  if (Window* now = screen_.Find(window); now != nullptr && now->notifications != nullptr) {
    now->notifications->UserControl_EnterFocus();
  }
}

void HeadlessHost::SetWindowPos(WindowHandle window, WindowHandle insertAfter, Long x, Long y,
                                Long cx, Long cy, Long flags) {
  Gate("SetWindowPos");
  Window* w = screen_.Find(window);
  if (w == nullptr) Raise(ErrorNumber::InvalidProcedureCall);
  w->x = x;
  w->y = y;
  if ((flags & host::kSwpNoSize) == 0) {
    w->width = cx;
    w->height = cy;
  }
  if (insertAfter == host::kHwndTopMost) w->topMost = true;
}

void HeadlessHost::ShowWindow(WindowHandle window, Long command) {
  Gate("ShowWindow");
  Window* w = screen_.Find(window);
  if (w == nullptr) Raise(ErrorNumber::InvalidProcedureCall);
  w->visible = command != 0;
}

Integer HeadlessHost::GetAsyncKeyState(Long virtualKey) {
  Gate("GetAsyncKeyState");
  auto it = keys_.find(virtualKey);
  if (it == keys_.end()) return 0;
  auto& [isDown, pressed] = it->second;
  const int state = (isDown ? 0x8000 : 0) | (pressed ? 1 : 0);
  pressed = false;
  return static_cast<Integer>(static_cast<std::int16_t>(static_cast<std::uint16_t>(state)));
}

void HeadlessHost::ShowAbout(const host::AboutInfo& info) {
  Gate("ShowAbout");
  if (options_.keepRecords) aboutBoxes_.push_back(info);
}

std::unique_ptr<host::ToolWindow> HeadlessHost::CreateToolWindow() {
  Gate("CreateToolWindow");
  const WindowHandle window = screen_.Create(0, "tool", 0, 0, 0, 0);
  screen_.Find(window)->visible = false;
  return std::make_unique<HeadlessToolWindow>(*this, window);
}

void HeadlessHost::PlaySound(const std::string& path) noexcept {
  try {
    if (options_.keepRecords) sounds_.push_back(path);
  } catch (...) {
  }
}

host::SystemVersion HeadlessHost::GetVersion() {
  Gate("GetVersion");
  return version_;
}

std::string HeadlessHost::DecimalSeparator() {
  if (decimalSeparator_) return *decimalSeparator_;
  if (const char* env = std::getenv("MOVARIX_DECIMAL_SEPARATOR");
      env != nullptr && env[0] != '\0') {
    return env;
  }
  return host::ProcessNumberFormat().DecimalSeparator();
}

std::optional<host::ThemeNames> HeadlessHost::GetCurrentThemeName() {
  Gate("GetCurrentThemeName");
  return theme_;
}

std::vector<HeadlessToolWindow*> HeadlessHost::ToolWindows() const { return toolWindows_; }

text::Font& HeadlessHost::ToolFont() { return text::WindowFont(); }

std::optional<host::SettingValue> HeadlessHost::Query(host::SettingsRoot root,
                                                      std::string_view keyPath,
                                                      std::string_view valueName) {
  auto it = settings_.find({std::string(keyPath), std::string(valueName)});
  if (it != settings_.end()) return it->second;
  if (options_.userSettingsFile) return settingsFile_.Query(root, keyPath, valueName);
  return std::nullopt;
}

void HeadlessHost::Show(std::string_view title, std::string_view text, host::MessageBoxIcon icon) {
  Gate("MessageBox");
  RecordedMessageBox box{std::string(title), std::string(text), icon};
  if (!options_.keepRecords) {
    if (onMessageBox) onMessageBox(box);
    return;
  }
  messageBoxes_.push_back(std::move(box));
  if (onMessageBox) onMessageBox(messageBoxes_.back());
}

std::shared_ptr<AutomationObject> HeadlessHost::CreateObject(std::string_view name) {
  Gate("CreateObject");
  if (auto it = factories_.find(name); it != factories_.end()) {
    auto object = it->second();
    if (!object) Raise(ErrorNumber::CantCreateObject);
    return object;
  }
  if (options_.userComponents) return userComponents_.CreateObject(name);
  Raise(ErrorNumber::CantCreateObject);
}

}  // namespace movarix::headless

namespace movarix::headless {

HeadlessToolWindow::HeadlessToolWindow(HeadlessHost& host, WindowHandle window)
    : ToolWindowBase(host.Env()), host_(&host), window_(window) {
  host.toolWindows_.push_back(this);
}

HeadlessToolWindow::~HeadlessToolWindow() {
  if (host_ == nullptr) return;
  std::erase(host_->toolWindows_, this);
  host_->screen_.Destroy(window_);
}

HeadlessHost& HeadlessToolWindow::Host() {
  if (host_ == nullptr) Raise(ErrorNumber::ObjectNotSet);
  return *host_;
}

const Window* HeadlessToolWindow::ScreenWindow() const {
  return host_ == nullptr ? nullptr : host_->screen_.Find(window_);
}

WindowHandle HeadlessToolWindow::Hwnd() {
  Host().Gate("ToolWindow.Hwnd");
  return window_;
}

void HeadlessToolWindow::SizeOperation(std::string_view name) {
  // The operation's name without building it: a drag step sizes the tooltip several times.
  static constexpr std::string_view kNames[] = {"ToolWindow.Width", "ToolWindow.Height",
                                                "ToolWindow.SetWidth", "ToolWindow.SetHeight"};
  for (std::string_view full : kNames) {
    if (full.substr(std::string_view("ToolWindow.").size()) == name) {
      Host().Gate(full);
      return;
    }
  }
  Host().Gate("ToolWindow." + std::string(name));
}

void HeadlessToolWindow::WindowResized(Long width, Long height) {
  if (Window* w = Host().screen_.Find(window_)) {
    w->width = width;
    w->height = height;
  }
}

Single HeadlessToolWindow::TextWidth(std::string_view text) {
  Host().Gate("ToolWindow.TextWidth");
  return static_cast<Single>(Host().ToolFont().TextWidth(text));
}

Single HeadlessToolWindow::TextHeight(std::string_view) {
  Host().Gate("ToolWindow.TextHeight");
  return static_cast<Single>(Host().ToolFont().TextHeight());
}

void HeadlessToolWindow::PrintAt(std::string_view text, Long x, Long y, OleColor color) {
  Host().Gate("ToolWindow.Print");
  Host().ToolFont().Draw(GetSurface(), text, x, y, color);
}

}  // namespace movarix::headless
