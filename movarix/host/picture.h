// Picture: an immutable 24-bit RGB image, shared by handle. Copying a Picture copies the
// handle; the pixels are never changed once the picture exists.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "movarix/host/automation.h"

namespace movarix::host {

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<OleColor> pixels;  // row by row, RGB(r, g, b) values

  OleColor At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Calls f(x, y, length) for each run of pixels of `b` that are not `key`, row by row, left to
// right: the visible pixels of a masked picture, as a host hands them to its window system.
template <typename F>
void ForEachRunNotKey(const PixelBuffer& b, OleColor key, F&& f) {
  for (int y = 0; y < b.height; ++y) {
    int x = 0;
    while (x < b.width) {
      while (x < b.width && b.At(x, y) == key) ++x;
      const int start = x;
      while (x < b.width && b.At(x, y) != key) ++x;
      if (x > start) f(start, y, x - start);
    }
  }
}

class Picture {
 public:
  Picture() = default;  // no picture
  explicit Picture(std::shared_ptr<const PixelBuffer> buffer) : buffer_(std::move(buffer)) {}
  static Picture FromPixels(int width, int height, std::vector<OleColor> pixels);

  bool IsNone() const { return buffer_ == nullptr; }
  int Width() const { return buffer_ ? buffer_->width : 0; }
  int Height() const { return buffer_ ? buffer_->height : 0; }
  OleColor At(int x, int y) const { return buffer_->At(x, y); }
  const PixelBuffer* Buffer() const { return buffer_.get(); }

  bool SamePixels(const Picture& other) const;

 private:
  std::shared_ptr<const PixelBuffer> buffer_;
};

}  // namespace movarix::host
