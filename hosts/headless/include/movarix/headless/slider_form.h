// A form of the headless host carrying one slider, created the way a host creates a control:
// the control with its children, then either initialised (a newly placed control, at its
// design size) or loaded from a property bag, then resized.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "movarix/control/tavrin.h"
#include "movarix/headless/headless_host.h"
#include "movarix/host/property_bag.h"
#include "movarix/hostkit/pointer_router.h"

namespace movarix::headless {

// An RGBA image, row by row, 4 bytes a pixel.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class SliderForm : hostkit::RoutedWindows {
 public:
  // A newly placed slider; its window at screen (x, y).
  explicit SliderForm(HeadlessHost& host, Long x = 0, Long y = 0);
  // A slider loaded from `bag`; the thumb's keys are read from its child bag "S".
  SliderForm(HeadlessHost& host, host::MemoryPropertyBag& bag, Long x = 0, Long y = 0);
  // Either of the two; `prepare` sees the site before the control is created on it.
  SliderForm(HeadlessHost& host, host::MemoryPropertyBag* bag, Long x, Long y,
             const std::function<void(HeadlessSite&)>& prepare);
  ~SliderForm();
  SliderForm(const SliderForm&) = delete;
  SliderForm& operator=(const SliderForm&) = delete;

  Tavrin& Slider() { return *slider_; }
  HeadlessSite& Site() { return *site_; }
  HeadlessSite& ThumbSite();
  HeadlessHost& Host() { return host_; }
  host::WindowHandle Form() const { return form_; }

  // The pointer as a user moves it, in the slider's pixels, routed as a window system routes it
  // (the capture, the window pressed, the visible pixel under it). A disabled slider takes
  // none. `buttons`: the buttons held after the event.
  void PointerDown(Integer button, Integer shift, Single x, Single y);
  void PointerMove(Integer buttons, Integer shift, Single x, Single y);
  void PointerUp(Integer button, Integer buttons, Integer shift, Single x, Single y);
  // Another window (a popup, the form) takes the pointer's capture: the screen's capture goes
  // to `window` (0 for none) and the slider loses a press it held.
  void TakeCapture(host::WindowHandle window);

  // Writes the slider's properties into `bag`, the thumb's into its child bag "S".
  void Save(host::MemoryPropertyBag& bag);
  // The slider as a person sees it: its surface, the thumb on top where the thumb's pixels
  // are not key pixels, alpha 0 where the surface is transparent.
  RgbaImage Render();

 private:
  // hostkit::RoutedWindows
  hostkit::PointerInput& SliderInput() override { return site_->Input(); }
  hostkit::PointerInput* ThumbInput() override;
  host::Point ThumbAt() override;
  hostkit::PointerTarget Capture() override;
  void Route(void (hostkit::PointerRouter::*step)(const hostkit::RoutedEvent&),
             const hostkit::RoutedEvent& e);

  HeadlessHost& host_;
  host::WindowHandle form_;
  std::unique_ptr<HeadlessSite> site_;
  std::unique_ptr<Tavrin> slider_;
  hostkit::PointerRouter router_{*this};
};

// A surface's pixels as opaque RGBA.
RgbaImage ToRgba(const host::Surface& surface);
// `image` with every pixel drawn as scale x scale pixels.
RgbaImage Scaled(const RgbaImage& image, int scale);

}  // namespace movarix::headless
