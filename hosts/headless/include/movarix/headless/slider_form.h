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

namespace movarix::headless {

// An RGBA image, row by row, 4 bytes a pixel.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class SliderForm {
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

  // Writes the slider's properties into `bag`, the thumb's into its child bag "S".
  void Save(host::MemoryPropertyBag& bag);
  // The slider as a person sees it: its surface, the thumb on top where the thumb's pixels
  // are not key pixels, alpha 0 where the surface is transparent.
  RgbaImage Render();

 private:
  HeadlessHost& host_;
  host::WindowHandle form_;
  std::unique_ptr<HeadlessSite> site_;
  std::unique_ptr<Tavrin> slider_;
};

// A surface's pixels as opaque RGBA.
RgbaImage ToRgba(const host::Surface& surface);
// `image` with every pixel drawn as scale x scale pixels.
RgbaImage Scaled(const RgbaImage& image, int scale);

}  // namespace movarix::headless
