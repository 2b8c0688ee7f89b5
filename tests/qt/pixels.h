// Counts the pixels of `shown` that differ from the headless rendering `expected`, each of its
// pixels drawn as scale x scale pixels.
#pragma once

#include <QImage>
#include <functional>

#include "movarix/headless/headless_host.h"
#include "movarix/headless/slider_form.h"
#include "movarix/host/picture.h"

inline int DifferingPixels(const QImage& shown, const movarix::headless::RgbaImage& expected,
                           int scale = 1) {
  if (shown.width() != expected.width * scale || shown.height() != expected.height * scale) {
    return -1;
  }
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const unsigned char* p =
          &expected.rgba[(static_cast<std::size_t>(y / scale) * expected.width + x / scale) * 4];
      differing += shown.pixel(x, y) != qRgb(p[0], p[1], p[2]) ? 1 : 0;
    }
  }
  return differing;
}

// Counts the pixels of `shown` that differ from a surface's pixels, each drawn as scale x scale
// pixels; -1 for another size.
inline int DifferingPixels(const QImage& shown, const movarix::host::PixelBuffer& expected,
                           int scale = 1) {
  if (shown.width() != expected.width * scale || shown.height() != expected.height * scale) {
    return -1;
  }
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const movarix::OleColor c = expected.At(x / scale, y / scale);
      differing += shown.pixel(x, y) != qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) ? 1 : 0;
    }
  }
  return differing;
}

// The headless host's picture of a slider, `set` applied to its form first. The host is gone
// again when it returns (it installs its own platform while it lives), so what follows runs on
// the Qt platform.
inline movarix::headless::RgbaImage HeadlessPicture(
    const std::function<void(movarix::headless::SliderForm&)>& set) {
  movarix::headless::HeadlessHost host;
  movarix::headless::SliderForm form(host);
  set(form);
  return form.Render();
}
