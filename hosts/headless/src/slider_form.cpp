#include "movarix/headless/slider_form.h"

#include <cmath>

namespace movarix::headless {

SliderForm::SliderForm(HeadlessHost& host, Long x, Long y)
    : SliderForm(host, nullptr, x, y, nullptr) {}

SliderForm::SliderForm(HeadlessHost& host, host::MemoryPropertyBag& bag, Long x, Long y)
    : SliderForm(host, &bag, x, y, nullptr) {}

SliderForm::SliderForm(HeadlessHost& host, host::MemoryPropertyBag* bag, Long x, Long y,
                       const std::function<void(HeadlessSite&)>& prepare)
    : host_(host), form_(host.CreateForm(x, y, 800, 600)) {
  site_ = host.CreateControlSite(form_, Tavrin::kDesignWidth, Tavrin::kDesignHeight);
  if (prepare) prepare(*site_);
  // Disabled mid-press, the slider ends the press at once, not at the next pointer event.
  site_->onDisabled = [this] { router_.Disabled(); };
  slider_ = std::make_unique<Tavrin>(*site_);
  site_->Attach(slider_.get());
  if (bag == nullptr) {
    slider_->UserControl_InitProperties();
  } else {
    if (host::MemoryPropertyBag* thumb = bag->FindChild("S")) {
      slider_->S().UserControl_ReadProperties(*thumb);
    }
    slider_->UserControl_ReadProperties(*bag);
  }
  slider_->UserControl_Resize();
}

namespace {
// What a form leaves behind when its slider is still busy: destroyed once the slider's
// outermost procedure has returned.
struct Remains {
  HeadlessHost* host = nullptr;
  host::WindowHandle form = 0;
  std::unique_ptr<HeadlessSite> site;
  std::unique_ptr<Tavrin> slider;
  ~Remains() {
    site->Attach(nullptr);
    slider.reset();
    site.reset();
    host->GetScreen().Destroy(form);
  }
};
}  // namespace

SliderForm::~SliderForm() {
  site_->onDisabled = nullptr;  // the router goes with the form
  if (slider_->Calls().Busy()) {
    // Destroyed from inside one of the slider's events: it stays whole until the call that
    // raised the event returns, and raises nothing more.
    site_->Kill();
    auto remains = std::make_shared<Remains>();
    remains->host = &host_;
    remains->form = form_;
    remains->site = std::move(site_);
    remains->slider = std::move(slider_);
    remains->slider->Calls().onIdle = [remains]() mutable { remains.reset(); };
    return;
  }
  site_->Attach(nullptr);
  slider_.reset();
  site_.reset();
  host_.GetScreen().Destroy(form_);
}

HeadlessSite& SliderForm::ThumbSite() { return *site_->Child("S"); }

hostkit::PointerInput* SliderForm::ThumbInput() {
  HeadlessSite* thumb = site_->Child("S");
  return thumb != nullptr ? &thumb->Input() : nullptr;
}

host::Point SliderForm::ThumbAt() {
  HeadlessSite& thumb = ThumbSite();
  return {static_cast<Long>(thumb.Left()), static_cast<Long>(thumb.Top())};
}

hostkit::PointerTarget SliderForm::Capture() {
  const WindowHandle capture = host_.GetScreen().capture;
  if (capture == 0) return hostkit::PointerTarget::kNone;
  if (HeadlessSite* thumb = site_->Child("S"); thumb != nullptr && capture == thumb->Handle())
    return hostkit::PointerTarget::kThumb;
  if (capture == site_->Handle()) return hostkit::PointerTarget::kSlider;
  return hostkit::PointerTarget::kNone;
}

void SliderForm::Route(void (hostkit::PointerRouter::*step)(const hostkit::RoutedEvent&),
                       const hostkit::RoutedEvent& e) {
  if (!site_->TakesInput()) return router_.Disabled();
  // The screen's cursor follows the pointer.
  const host::Rect r = host_.GetScreen().ScreenRect(site_->Handle());
  host_.GetScreen().cursor = {r.Left + DoubleToLong(std::floor(e.x)),
                              r.Top + DoubleToLong(std::floor(e.y))};
  (router_.*step)(e);
}

void SliderForm::PointerDown(Integer button, Integer shift, Single x, Single y) {
  Route(&hostkit::PointerRouter::Press, {button, button, shift, x, y});
}

void SliderForm::PointerMove(Integer buttons, Integer shift, Single x, Single y) {
  Route(&hostkit::PointerRouter::Move, {buttons, buttons, shift, x, y});
}

void SliderForm::PointerUp(Integer button, Integer buttons, Integer shift, Single x, Single y) {
  Route(&hostkit::PointerRouter::Release, {button, buttons, shift, x, y});
}

void SliderForm::TakeCapture(WindowHandle window) {
  host_.GetScreen().capture = window;
  router_.CaptureLost();
}

void SliderForm::Save(host::MemoryPropertyBag& bag) {
  slider_->UserControl_WriteProperties(bag);
  host::MemoryPropertyBag thumb;
  slider_->S().UserControl_WriteProperties(thumb);
  if (!thumb.Empty()) bag.Child("S") = thumb;
}

RgbaImage ToRgba(const host::Surface& surface) {
  RgbaImage out;
  out.width = surface.ScaleWidth();
  out.height = surface.ScaleHeight();
  host::SurfaceRgba(surface, out.rgba);
  return out;
}

RgbaImage SliderForm::Render() {
  RgbaImage out = ToRgba(site_->UserSurface());
  HeadlessSite& thumb = ThumbSite();
  const Window* w = host_.GetScreen().Find(thumb.Hwnd());
  const host::Surface& ts = thumb.UserSurface();
  const host::Picture& shown = ts.BackgroundPicture();
  if (w == nullptr || shown.IsNone()) return out;
  // The pixels the pointer finds on the thumb are the ones drawn.
  for (int y = 0; y < ts.ScaleHeight(); ++y) {
    for (int x = 0; x < ts.ScaleWidth(); ++x) {
      if (!hostkit::ThumbShowsPixel(ts, x, y)) continue;
      const int px = w->x + x, py = w->y + y;
      if (px < 0 || py < 0 || px >= out.width || py >= out.height) continue;
      const OleColor c = shown.At(x, y);
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(py) * out.width + px) * 4];
      p[0] = static_cast<std::uint8_t>(RedOf(c));
      p[1] = static_cast<std::uint8_t>(GreenOf(c));
      p[2] = static_cast<std::uint8_t>(BlueOf(c));
      p[3] = 255;
    }
  }
  return out;
}

RgbaImage Scaled(const RgbaImage& image, int scale) {
  if (scale <= 1) return image;
  RgbaImage out;
  out.width = image.width * scale;
  out.height = image.height * scale;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const std::uint8_t* s =
          &image.rgba[(static_cast<std::size_t>(y / scale) * image.width + x / scale) * 4];
      std::copy(s, s + 4, &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4]);
    }
  }
  return out;
}

}  // namespace movarix::headless
