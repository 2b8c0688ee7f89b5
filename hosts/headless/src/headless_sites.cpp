#include "movarix/headless/headless_host.h"

#include "movarix/host/runtime_error.h"
#include "movarix/hostkit/whole_pixel.h"

namespace movarix::headless {

HeadlessSite::HeadlessSite(HeadlessHost& host, WindowHandle window)
    : host_(host), window_(window), surface_(host.Env()) {}

HeadlessSite::~HeadlessSite() {
  children_.clear();
  host_.GetScreen().Destroy(window_);
}

void HeadlessSite::Attach(host::ControlNotifications* notifications) {
  notifications_ = notifications;
  input_.Attach(notifications);
  if (Window* w = host_.GetScreen().Find(window_)) w->notifications = notifications;
}

WindowHandle HeadlessSite::Hwnd() {
  Gate("Hwnd");
  return window_;
}

void HeadlessSite::WindowResized(Long width, Long height) {
  if (Window* w = host_.GetScreen().Find(window_)) {
    w->width = width;
    w->height = height;
  }
}

void HeadlessSite::ResizePixels(Long width, Long height) {
  bool changed = false;
  {
    FaultInjector::Hold hold(host_.Faults());  // the host's own resize
    changed = SetPixelSize(width, height);
  }
  if (changed) NotifyResized();
}

void HeadlessSite::MoveWindow(Long x, Long y) {
  if (Window* w = host_.GetScreen().Find(window_)) {
    w->x = x;
    w->y = y;
  }
}

bool HeadlessSite::DragOver(std::shared_ptr<AutomationObject> data, Long& effect, Integer button,
                            Integer shift, Single x, Single y, Integer state) {
  if (oleDropMode_ == 0 || notifications_ == nullptr) return false;
  notifications_->UserControl_OLEDragOver(data, effect, button, shift, x, y, state);
  return true;
}

bool HeadlessSite::DragDrop(std::shared_ptr<AutomationObject> data, Long& effect, Integer button,
                            Integer shift, Single x, Single y) {
  if (oleDropMode_ == 0 || notifications_ == nullptr) return false;
  notifications_->UserControl_OLEDragDrop(data, effect, button, shift, x, y);
  return true;
}

bool HeadlessSite::TakesInput() const {
  for (const HeadlessSite* site = this; site != nullptr; site = site->parent_) {
    if (!IsTrue(site->enabled_) || site->dead_) return false;
  }
  return notifications_ != nullptr;
}

bool HeadlessSite::Deliver(const std::function<void(host::ControlNotifications&)>& input) {
  if (!TakesInput()) return false;
  input(*notifications_);
  return true;
}

void HeadlessSite::SetEnabled(Boolean enabled) {
  Gate("SetEnabled");
  enabled_ = enabled;
  if (IsTrue(enabled)) return;
  if (onDisabled) return onDisabled();
  input_.EnabledChanged(false);
  for (auto& [n, child] : children_) child->Input().EnabledChanged(false);
}

void HeadlessSite::SetOLEDropMode(Integer mode) {
  Gate("SetOLEDropMode");
  oleDropMode_ = mode;
}

void HeadlessSite::Kill() {
  dead_ = true;
  for (auto& [n, child] : children_) child->Kill();
}

void HeadlessSite::PropertyChanged(std::string_view name) {
  if (dead_) return;
  Gate("PropertyChanged");
  if (host_.KeepsRecords()) notices_.emplace_back(name);
  if (onNotice) onNotice(name);
}

void HeadlessSite::RaiseEvent(host::DispId id, std::span<Variant> args) {
  if (dead_) return;
  Gate("RaiseEvent");
  if (host_.KeepsRecords()) events_.push_back({id, std::vector<Variant>(args.begin(), args.end())});
  if (onEvent) onEvent(id, args);
}

host::ChildSite& HeadlessSite::CreateChild(std::string_view name) {
  Gate("CreateChild");
  const WindowHandle window = host_.GetScreen().Create(window_, "child", 0, 0, 0, 0);
  auto child = std::make_unique<HeadlessSite>(host_, window);
  child->parent_ = this;
  children_.emplace_back(std::string(name), std::move(child));
  return *children_.back().second;
}

HeadlessSite* HeadlessSite::Child(std::string_view name) {
  for (auto& [n, child] : children_) {
    if (n == name) return child.get();
  }
  return nullptr;
}

void HeadlessSite::SetLeft(Single pixels) {
  Gate("SetLeft");
  const Long x = hostkit::WholePixel(pixels);
  left_ = static_cast<Single>(x);  // the position the screen shows
  if (Window* w = host_.GetScreen().Find(window_)) w->x = x;
}

void HeadlessSite::SetTop(Single pixels) {
  Gate("SetTop");
  const Long y = hostkit::WholePixel(pixels);
  top_ = static_cast<Single>(y);
  if (Window* w = host_.GetScreen().Find(window_)) w->y = y;
}

WindowHandle HeadlessSite::ContainerHwnd() {
  Gate("ContainerHwnd");
  const Window* w = host_.GetScreen().Find(window_);
  return w != nullptr ? w->parent : 0;
}

}  // namespace movarix::headless
