#include "movarix/host/picture.h"

namespace movarix::host {

Picture Picture::FromPixels(int width, int height, std::vector<OleColor> pixels) {
  auto buffer = std::make_shared<PixelBuffer>();
  buffer->width = width;
  buffer->height = height;
  buffer->pixels = std::move(pixels);
  buffer->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  return Picture(std::move(buffer));
}

bool Picture::SamePixels(const Picture& other) const {
  if (IsNone() || other.IsNone()) return IsNone() == other.IsNone();
  return Width() == other.Width() && Height() == other.Height() &&
         buffer_->pixels == other.buffer_->pixels;
}

}  // namespace movarix::host
