// One slider on a page: the control site of a <tavrin-slider> element and the child site of
// its thumb. The element hands it the pointer, keys and focus; it routes the pointer the way a
// windowing system does (to the window that holds the capture, else the one pressed, else the
// visible pixel under it: the thumb's non-key pixels, then the slider's opaque ones), and
// hands the page the pixels of the slider and its thumb when they changed.
#pragma once

#include <emscripten/val.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "movarix/control/tavrin.h"
#include "movarix/host/control_site.h"
#include "movarix/host/twips_size.h"
#include "movarix/hostkit/pointer_router.h"
#include "movarix/hostkit/present_scope.h"
#include "movarix/hostkit/thumb_site.h"

namespace movarix::web {

class WebSlider;

class WebThumbSite final : public hostkit::ThumbSiteBase {
 public:
  explicit WebThumbSite(WebSlider& slider);
  ~WebThumbSite() override;

  host::WindowHandle Hwnd() override { return handle_; }
  void SetEnabled(Boolean) override {}
  void DoEvents() override;
  host::WindowHandle ContainerHwnd() override;

 private:
  WebSlider& slider_;
  host::WindowHandle handle_;
};

// Each call from the page opens a PresentScope (bindings.cpp): the page gets what changed as the
// call returns.
class WebSlider final : public host::TwipsSized<host::ControlSite>,
                        public hostkit::Presenter,
                        hostkit::RoutedWindows {
 public:
  // A newly placed slider; `element` is the page's side (the port of
  // hosts/web/js/tavrin-slider.js).
  explicit WebSlider(emscripten::val element);
  ~WebSlider() override;
  WebSlider(const WebSlider&) = delete;
  WebSlider& operator=(const WebSlider&) = delete;

  // Properties by name; enumerations also by their members' names. Returns "" when done, else
  // why not ("unknown property", "read-only", "bad value").
  std::string Set(const std::string& name, emscripten::val value);
  emscripten::val Get(const std::string& name);

  // The page's layout of the element: a box of `width` x `height` pixels, whole numbers from
  // 0 to the largest surface side. The control gets at least its shortest drawable length
  // along its orientation (a smaller box shows it clipped). Returns "" when done, else why the
  // size was refused (the slider keeps the size it has).
  std::string ResizePixels(double width, double height);
  // Pointer input in screen pixels: kind 0 down, 1 move, 2 up; `button` the DOM button of a
  // down or up, `buttons` the DOM buttons held, `shift` the shift mask (1 Shift, 2 Ctrl, 4 Alt).
  // `originX`, `originY`: the element's position, as Origin() has it.
  void Pointer(int kind, double x, double y, int button, int buttons, int shift, double originX,
               double originY);
  // The element lost the pointer's capture (another element took it, the browser cancelled the
  // pointer): a press ends as a release outside the slider.
  void CaptureLost();
  // A key down or up with its virtual-key code; returns the code the control left behind
  // (0 when a handler of KeyDown cancelled it).
  int Key(bool down, int keyCode, int shift);
  void Focus(bool gained);
  // A drag of the page over or onto the element (text only); returns the effect the control
  // leaves. `state`: 0 enter, 1 leave, 2 over.
  int Drop(bool drop, const std::string& text, int effect, int buttons, int shift, double x,
           double y, int state);

  // Opens the About window.
  void About();
  // Hands the page the pixels of the slider, its thumb and the tooltip that changed.
  void Flush();
  // A new slider draws nothing while the page sets it up and sends only the sizes of its
  // surfaces; Resend ends that with one drawing pass and sends the pictures as they are now.
  void Resend();
  void Present() override { Flush(); }

  // Screen position of the element's top-left corner: the one the page gave with the input
  // being handled, else asked from the page (which may have to lay itself out for it).
  host::Point Origin();
  WebThumbSite* Thumb() { return thumb_.get(); }
  emscripten::val& Element() { return element_; }
  host::WindowHandle Handle() const { return handle_; }

  // host::ControlSite
  host::Surface& UserSurface() override { return surface_; }
  host::WindowHandle Hwnd() override { return handle_; }
  void SetEnabled(Boolean enabled) override;
  void SetOLEDropMode(Integer mode) override;
  void PropertyChanged(std::string_view name) override;
  void RaiseEvent(host::DispId id, std::span<Variant> args) override;
  // The yield: the page cannot run its event loop inside a call, so it shows the pixels drawn
  // so far (the browser paints them at its next frame) and returns.
  void DoEvents() override { Flush(); }
  host::ChildSite& CreateChild(std::string_view name) override;
  host::SurfaceEnv OffscreenEnv() override { return {}; }

 private:
  host::Surface& SizedSurface() override { return surface_; }
  // hostkit::RoutedWindows
  hostkit::PointerInput& SliderInput() override { return input_; }
  hostkit::PointerInput* ThumbInput() override { return thumb_ ? &thumb_->Input() : nullptr; }
  host::Point ThumbAt() override;
  hostkit::PointerTarget Capture() override;
  host::ControlNotifications* ResizeListener() override { return slider_.get(); }

  emscripten::val element_;
  host::Surface surface_;
  host::WindowHandle handle_;
  std::unique_ptr<WebThumbSite> thumb_;
  std::unique_ptr<Tavrin> slider_;
  hostkit::PointerInput input_{surface_};
  hostkit::PointerRouter router_{*this};
  std::optional<host::Point> origin_;  // while the page's input is handled
  bool enabled_ = true;
  bool settingUp_ = true;
  std::uint64_t shownSurface_ = ~std::uint64_t{0};
  std::uint64_t shownThumb_ = ~std::uint64_t{0};
  const void* shownPicture_ = nullptr;
  Long shownThumbX_ = -1, shownThumbY_ = -1;
};

}  // namespace movarix::web
