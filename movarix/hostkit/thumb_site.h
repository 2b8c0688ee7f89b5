// What every host's site of the thumb shares: its surface, the pointer input of its window, the
// members a thumb does not use (it raises no events to the host, has no children, no drop mode
// and no off-screen surfaces), and its place: the host keeps the whole pixel it shows the thumb
// at and reports that pixel back, as a window system reports a window's place. A backend adds
// its window: its handle, its enabled state, the yield, and what follows a move or a picture.
#pragma once

#include "movarix/host/twips_size.h"
#include "movarix/hostkit/pointer_input.h"
#include "movarix/hostkit/whole_pixel.h"

namespace movarix::hostkit {

class ThumbSiteBase : public host::TwipsSized<host::ChildSite> {
 public:
  host::Surface& UserSurface() final { return surface_; }
  const host::Surface& ThumbSurface() const { return surface_; }
  void SetOLEDropMode(Integer) final {}
  void PropertyChanged(std::string_view name) final;
  void RaiseEvent(host::DispId, std::span<Variant>) final {}
  host::ChildSite& CreateChild(std::string_view) final;
  host::SurfaceEnv OffscreenEnv() final { return {}; }

  Single Left() final { return left_; }
  Single Top() final { return top_; }
  void SetLeft(Single pixels) final;
  void SetTop(Single pixels) final;
  // Where the thumb shows, in the slider's whole pixels.
  Long X() const { return static_cast<Long>(left_); }
  Long Y() const { return static_cast<Long>(top_); }
  // Whether the thumb shows a pixel at (x, y) of its own (not one of its key pixels).
  bool ShowsPixel(Long x, Long y) const;

  void Attach(host::ControlNotifications* notifications) final { input_.Attach(notifications); }
  host::ControlNotifications* Notifications() const { return input_.Notifications(); }
  PointerInput& Input() { return input_; }

 protected:
  ThumbSiteBase() = default;

 private:
  // The window follows the thumb's new place (X(), Y()).
  virtual void Moved() {}
  // The thumb has chosen a new picture ("PicID"): the window shows it and takes its shape.
  virtual void PictureChanged() {}

  host::Surface& SizedSurface() final { return surface_; }
  host::ControlNotifications* ResizeListener() final { return input_.Notifications(); }

  host::Surface surface_;
  PointerInput input_{surface_};
  Single left_ = 0, top_ = 0;
};

}  // namespace movarix::hostkit
