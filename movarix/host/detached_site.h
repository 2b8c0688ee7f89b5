// A child site that belongs to no window: what a control uses for a child the host could not
// create, so that it keeps working (the child is simply not shown).
#pragma once

#include "movarix/host/control_site.h"
#include "movarix/host/runtime_error.h"
#include "movarix/host/twips_size.h"

namespace movarix::host {

class DetachedChildSite final : public TwipsSized<ChildSite> {
 public:
  Surface& UserSurface() override { return surface_; }
  WindowHandle Hwnd() override { return 0; }
  void SetEnabled(Boolean) override {}
  void SetOLEDropMode(Integer) override {}
  void PropertyChanged(std::string_view) override {}
  void RaiseEvent(DispId, std::span<Variant>) override {}
  void DoEvents() override {}
  ChildSite& CreateChild(std::string_view) override { Raise(ErrorNumber::CantCreateObject); }
  SurfaceEnv OffscreenEnv() override { return {}; }
  Single Left() override { return left_; }
  Single Top() override { return top_; }
  void SetLeft(Single pixels) override { left_ = pixels; }
  void SetTop(Single pixels) override { top_ = pixels; }
  WindowHandle ContainerHwnd() override { return 0; }
  void Attach(ControlNotifications* notifications) override { notifications_ = notifications; }

 private:
  Surface& SizedSurface() override { return surface_; }
  ControlNotifications* ResizeListener() override { return notifications_; }
  Surface surface_;
  ControlNotifications* notifications_ = nullptr;
  Single left_ = 0, top_ = 0;
};

}  // namespace movarix::host
