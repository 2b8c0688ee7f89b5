// The sizing members every site and tool window shares, written once: a host object whose size
// is that of its surface reports and takes its size in twips, and a change of size reaches the
// control as its resize notice. A host derives from TwipsSized<ControlSite>, ...<ChildSite> or
// ...<ToolWindow> and supplies its surface, what follows a new size and who hears of it.
#pragma once

#include <string_view>

#include "movarix/host/control_site.h"
#include "movarix/host/geometry.h"
#include "movarix/host/runtime_error.h"
#include "movarix/host/surface.h"

namespace movarix::host {

template <class Base>
class TwipsSized : public Base {
 public:
  Long Width() override {
    SizeOperation("Width");
    return PixelsToTwips(SizedSurface().ScaleWidth());
  }
  Long Height() override {
    SizeOperation("Height");
    return PixelsToTwips(SizedSurface().ScaleHeight());
  }
  void SetWidth(Long twips) override {
    SizeOperation("SetWidth");
    Resize(TwipsToPixels(twips), SizedSurface().ScaleHeight());
  }
  void SetHeight(Long twips) override {
    SizeOperation("SetHeight");
    Resize(SizedSurface().ScaleWidth(), TwipsToPixels(twips));
  }
  Single TwipsPerPixelX() override { return kTwipsPerPixel; }
  Single TwipsPerPixelY() override { return kTwipsPerPixel; }

 protected:
  // Sets the surface to width x height pixels (a negative side is an invalid property value)
  // and lets the window follow. Returns whether the size changed.
  bool SetPixelSize(Long width, Long height) {
    if (width < 0 || height < 0) Raise(ErrorNumber::InvalidPropertyValue);
    Surface& surface = SizedSurface();
    const bool changed = width != surface.ScaleWidth() || height != surface.ScaleHeight();
    surface.SetSize(width, height);
    WindowResized(width, height);
    return changed;
  }
  // The control hears of a new size.
  void NotifyResized() {
    if (ControlNotifications* n = ResizeListener()) n->UserControl_Resize();
  }
  void Resize(Long width, Long height) {
    if (SetPixelSize(width, height)) NotifyResized();
  }

 private:
  virtual Surface& SizedSurface() = 0;
  // The window takes the surface's new size.
  virtual void WindowResized(Long /*width*/, Long /*height*/) {}
  // Who hears of a new size; nullptr for none.
  virtual ControlNotifications* ResizeListener() { return nullptr; }
  // Each sizing member passes here first (a host counts its operations here).
  virtual void SizeOperation(std::string_view /*name*/) {}
};

}  // namespace movarix::host
