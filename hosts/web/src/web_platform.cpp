#include "web_platform.h"

#include <cmath>

#include "baked_font.h"
#include "movarix/errors/raise_error.h"
#include "movarix/host/runtime_error.h"
#include "web_sites.h"

namespace movarix::web {

using emscripten::val;

std::vector<std::uint8_t>& PixelScratch() {
  static std::vector<std::uint8_t> pixels;
  return pixels;
}

WebPlatform& WebPlatform::Instance() {
  static WebPlatform platform;
  return platform;
}

WebPlatform::WebPlatform() {
  host::Platform platform = Services();
  platform.files = &files_;
  host::InstallPlatform(platform);
}

void WebPlatform::NotePointer(double x, double y, int buttons) {
  pointerX_ = x;
  pointerY_ = y;
  pressedSinceQuery_ |= buttons & ~buttons_;
  buttons_ = buttons;
}

host::WindowHandle WebPlatform::Register(WebSlider* slider, bool thumb) {
  windows_[next_] = Known{slider, thumb, nullptr};
  return next_++;
}

host::WindowHandle WebPlatform::Register(WebToolWindow* window) {
  windows_[next_] = Known{nullptr, false, window};
  return next_++;
}

void WebPlatform::Unregister(host::WindowHandle handle) {
  windows_.erase(handle);
  if (capture_ == handle) capture_ = 0;
}

const WebPlatform::Known* WebPlatform::Find(host::WindowHandle handle) const {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

void WebPlatform::FlushToolWindows() {
  for (auto& [handle, known] : windows_) {
    if (known.tool != nullptr) known.tool->Flush();
  }
}

host::Rect WebPlatform::GetWindowRect(host::WindowHandle window) {
  const Known* k = Find(window);
  if (k == nullptr) Raise(ErrorNumber::InvalidProcedureCall);
  if (k->tool != nullptr) return k->tool->Rect();
  const host::Point o = k->slider->Origin();
  if (k->thumb) {
    WebThumbSite* t = k->slider->Thumb();
    const Long x = o.x + t->X(), y = o.y + t->Y();
    return {x, y, x + t->UserSurface().ScaleWidth(), y + t->UserSurface().ScaleHeight()};
  }
  const host::Surface& s = k->slider->UserSurface();
  return {o.x, o.y, o.x + s.ScaleWidth(), o.y + s.ScaleHeight()};
}

host::Point WebPlatform::GetCursorPos() { return {Whole(pointerX_), Whole(pointerY_)}; }

void WebPlatform::SetCapture(host::WindowHandle window) {
  const Known* k = Find(window);
  if (k == nullptr || k->slider == nullptr || capture_ == window) return;
  if (capture_ != 0) ReleaseCapture();
  capture_ = window;
  k->slider->Element().call<void>("capture", true);
}

void WebPlatform::ReleaseCapture() {
  if (capture_ == 0) return;
  const Known* k = Find(capture_);
  capture_ = 0;
  if (k != nullptr && k->slider != nullptr) k->slider->Element().call<void>("capture", false);
}

void WebPlatform::SetFocus(host::WindowHandle window) {
  const Known* k = Find(window);
  if (k != nullptr && k->slider != nullptr) k->slider->Element().call<void>("focus");
}

void WebPlatform::SetWindowPos(host::WindowHandle window, host::WindowHandle, Long x, Long y,
                               Long cx, Long cy, Long flags) {
  const Known* k = Find(window);
  if (k == nullptr) Raise(ErrorNumber::InvalidProcedureCall);
  if (k->tool == nullptr) return;  // the page lays out its elements itself
  if ((flags & host::kSwpNoSize) == 0) {
    k->tool->SetWidth(host::PixelsToTwips(cx));
    k->tool->SetHeight(host::PixelsToTwips(cy));
  }
  k->tool->Move(x, y);
}

void WebPlatform::ShowWindow(host::WindowHandle window, Long command) {
  const Known* k = Find(window);
  if (k == nullptr) Raise(ErrorNumber::InvalidProcedureCall);
  if (k->tool != nullptr) k->tool->SetVisible(command != 0);
}

Integer WebPlatform::GetAsyncKeyState(Long virtualKey) {
  int bit = 0;
  if (virtualKey == host::kVkLButton) bit = 1;
  if (virtualKey == host::kVkRButton) bit = 2;
  if (virtualKey == host::kVkMButton) bit = 4;
  if (bit == 0) return 0;
  const int state =
      ((buttons_ & bit) != 0 ? 0x8000 : 0) | ((pressedSinceQuery_ & bit) != 0 ? 1 : 0);
  pressedSinceQuery_ &= ~bit;
  return static_cast<Integer>(static_cast<std::int16_t>(static_cast<std::uint16_t>(state)));
}

void WebPlatform::ShowAbout(const host::AboutInfo& info) {
  if (bridge_.isNull()) return;
  bridge_.call<void>("about", info.product, info.version, info.family, info.homePage,
                     info.helpText);
}

std::unique_ptr<host::ToolWindow> WebPlatform::CreateToolWindow() {
  return std::make_unique<WebToolWindow>();
}

std::optional<host::SettingValue> WebPlatform::Query(host::SettingsRoot, std::string_view keyPath,
                                                     std::string_view valueName) {
  if (bridge_.isNull()) return std::nullopt;
  try {
    const val v =
        bridge_.call<val>("setting", std::string(keyPath) + "\\" + std::string(valueName));
    if (!v.isString()) return std::nullopt;
    return host::SettingValue{host::SettingType::Text, v.as<std::string>()};
  } catch (...) {
    return std::nullopt;
  }
}

void WebPlatform::Show(std::string_view title, std::string_view text, host::MessageBoxIcon icon) {
  if (bridge_.isNull()) return;
  bridge_.call<void>(
      "messageBox", std::string(title), std::string(text),
      std::string(icon == host::MessageBoxIcon::Critical ? "critical" : "information"));
}

namespace {

// A component the page registered: the report of a failure goes to its JavaScript, which
// answers whether it took care of it.
class PageErrorHandler final : public errors::ErrorHandlerComponent {
 public:
  explicit PageErrorHandler(val handler) : handler_(std::move(handler)) {}
  void RaiseError(const std::string& hostExePath, const host::AppInfo& app, Long& Number,
                  std::string& Description, std::string& ProcName, Long& LineNr,
                  std::string& ModuleKind, std::string& ModuleName) override {
    val info = val::object();
    info.set("title", app.Title);
    info.set("path", app.Path);
    info.set("fileName", app.FileName);
    info.set("major", app.Major);
    info.set("minor", app.Minor);
    info.set("revision", app.Revision);
    val report = val::object();
    report.set("hostExePath", hostExePath);
    report.set("app", info);
    report.set("number", Number);
    report.set("description", Description);
    report.set("procName", ProcName);
    report.set("lineNr", LineNr);
    report.set("moduleKind", ModuleKind);
    report.set("moduleName", ModuleName);
    val& bridge = WebPlatform::Instance().Bridge();
    if (bridge.isNull() || !bridge.call<bool>("callComponent", handler_, report))
      Raise(ErrorNumber::CantCreateObject);  // the call failed: the message box shows it
  }

 private:
  val handler_;
};

}  // namespace

std::shared_ptr<AutomationObject> WebPlatform::CreateObject(std::string_view name) {
  if (bridge_.isNull()) Raise(ErrorNumber::CantCreateObject);
  val handler = bridge_.call<val>("component", std::string(name));
  if (handler.isNull() || handler.isUndefined()) Raise(ErrorNumber::CantCreateObject);
  return std::make_shared<PageErrorHandler>(std::move(handler));
}

void WebPlatform::PlaySound(const std::string& path) noexcept {
  try {
    if (!bridge_.isNull()) bridge_.call<void>("playSound", path);
  } catch (...) {
  }
}

std::optional<host::ThemeNames> WebPlatform::GetCurrentThemeName() {
  if (bridge_.isNull()) return std::nullopt;
  const val v = bridge_.call<val>("setting", std::string("ombrel:colorScheme"));
  if (!v.isString() || v.as<std::string>().empty()) return std::nullopt;
  return host::ThemeNames::Luna(v.as<std::string>());
}

std::string WebPlatform::DecimalSeparator() {
  if (bridge_.isNull()) return ".";
  try {
    const val v = bridge_.call<val>("decimalSeparator");
    if (v.isString() && !v.as<std::string>().empty()) return v.as<std::string>();
  } catch (...) {
  }
  return ".";
}

// The tooltip window.

WebToolWindow::WebToolWindow() : handle_(WebPlatform::Instance().Register(this)) {
  val& bridge = WebPlatform::Instance().Bridge();
  if (!bridge.isNull()) bridge.call<void>("toolCreate", handle_);
}

WebToolWindow::~WebToolWindow() {
  WebPlatform::Instance().Unregister(handle_);
  val& bridge = WebPlatform::Instance().Bridge();
  if (!bridge.isNull()) bridge.call<void>("toolDestroy", handle_);
}

Single WebToolWindow::TextWidth(std::string_view text) {
  return static_cast<Single>(BakedTextWidth(text));
}
Single WebToolWindow::TextHeight(std::string_view) {
  return static_cast<Single>(BakedTextHeight());
}

void WebToolWindow::PrintAt(std::string_view text, Long x, Long y, OleColor color) {
  BakedDraw(GetSurface(), text, x, y, color);
}

void WebToolWindow::Move(Long x, Long y) {
  x_ = x;
  y_ = y;
  Flush();
  val& bridge = WebPlatform::Instance().Bridge();
  if (!bridge.isNull()) bridge.call<void>("toolMove", handle_, x, y);
}

void WebToolWindow::SetVisible(bool visible) {
  Flush();
  val& bridge = WebPlatform::Instance().Bridge();
  if (!bridge.isNull()) bridge.call<void>("toolShow", handle_, visible);
}

void WebToolWindow::Flush() {
  if (GetSurface().Version() == shown_) return;
  shown_ = GetSurface().Version();
  std::vector<std::uint8_t>& rgba = PixelScratch();
  host::SurfaceRgba(GetSurface(), rgba);
  val& bridge = WebPlatform::Instance().Bridge();
  if (bridge.isNull()) return;
  bridge.call<void>("toolPixels", handle_, GetSurface().ScaleWidth(), GetSurface().ScaleHeight(),
                    val(emscripten::typed_memory_view(rgba.size(), rgba.data())));
}

}  // namespace movarix::web
