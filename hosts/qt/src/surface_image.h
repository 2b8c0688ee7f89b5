// Presenting a Surface on Qt: its pixels as an opaque QImage (the 0x00BBGGRR words are the
// bytes R, G, B, X), painted one control pixel to one logical pixel without smoothing or
// written straight into a backing store that takes them as they are, and the region of the
// pixels that are not the key colour.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "movarix/host/picture.h"
#include "movarix/host/surface.h"

namespace movarix::qt {

// The pixels as they are, to be converted: the X byte is 0 where Qt's format wants 255, which a
// painter takes for clear.
inline QImage ImageOf(const host::PixelBuffer& b) {
  if (b.width <= 0 || b.height <= 0) return {};
  return QImage(reinterpret_cast<const uchar*>(b.pixels.data()), b.width, b.height, b.width * 4,
                QImage::Format_RGBX8888);
}

// The pixels as an opaque image in the format Qt paints (a copy).
inline QImage OpaqueImageOf(const host::PixelBuffer& b) {
  return ImageOf(b).convertToFormat(QImage::Format_RGB32);
}

// The paint device as a 32-bit image at one device pixel per pixel, which opaque 0xFFRRGGBB
// words can be written into directly; nullptr for any other device.
inline QImage* DirectImage(QPaintDevice* device) {
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format f = image->format();
  const bool direct = image->devicePixelRatio() == 1.0 &&
                      (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                       f == QImage::Format_ARGB32_Premultiplied);
  return direct ? image : nullptr;
}

// Paints `image` at (0, 0) at its own size in logical pixels; on a screen with a device pixel
// ratio above 1 each pixel becomes a block of whole device pixels, never smoothed.
inline void PaintImage(QPainter& painter, const QImage& image) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(0, 0, image.width(), image.height()), image);
}

// The pixels of `b` that are not `key`, as runs of whole rows.
inline QRegion OpaqueRegion(const host::PixelBuffer& b, OleColor key) {
  QRegion region;
  host::ForEachRunNotKey(b, key, [&](int x, int y, int n) { region += QRect(x, y, n, 1); });
  return region;
}

}  // namespace movarix::qt
