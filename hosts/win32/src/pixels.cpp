#include "pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace movarix::win32 {

namespace {
// 0x00BBGGRR words become the device-independent bitmap's 0x00RRGGBB.
constexpr std::uint32_t Swapped(std::uint32_t c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
}  // namespace

void PaintPixels(HDC dc, const host::PixelBuffer& b, int x, int y, int factor) {
  if (b.width <= 0 || b.height <= 0) return;
  const int width = b.width * factor, height = b.height * factor;
  std::vector<std::uint32_t> bgr(static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height));
  if (factor == 1) {
    for (std::size_t i = 0; i < bgr.size(); ++i) bgr[i] = Swapped(b.pixels[i]);
  } else {
    // Each pixel as a square of factor x factor: one enlarged row, copied factor times.
    for (int row = 0; row < b.height; ++row) {
      std::uint32_t* out = bgr.data() + static_cast<std::size_t>(row) * factor * width;
      const std::uint32_t* in = b.pixels.data() + static_cast<std::size_t>(row) * b.width;
      for (int col = 0; col < b.width; ++col) {
        std::fill_n(out + static_cast<std::ptrdiff_t>(col) * factor, factor, Swapped(in[col]));
      }
      for (int copy = 1; copy < factor; ++copy) std::copy_n(out, width, out + copy * width);
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                    static_cast<UINT>(height), bgr.data(), &info, DIB_RGB_COLORS);
}

HRGN OpaqueRegion(const host::PixelBuffer& b, OleColor key, int dx, int dy, int factor) {
  std::vector<RECT> runs;
  const int k = factor;
  host::ForEachRunNotKey(b, key, [&](int x, int y, int n) {
    runs.push_back({x * k + dx, y * k + dy, (x + n) * k + dx, (y + 1) * k + dy});
  });
  if (runs.empty()) return CreateRectRgn(0, 0, 0, 0);
  // One region from all runs at once (RGNDATA), far cheaper than combining them one by one.
  std::vector<std::byte> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
  auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
  header->dwSize = sizeof(RGNDATAHEADER);
  header->iType = RDH_RECTANGLES;
  header->nCount = static_cast<DWORD>(runs.size());
  header->nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
  header->rcBound = {dx, dy, dx + b.width * k, dy + b.height * k};
  std::memcpy(data.data() + sizeof(RGNDATAHEADER), runs.data(), runs.size() * sizeof(RECT));
  return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                         reinterpret_cast<const RGNDATA*>(data.data()));
}

}  // namespace movarix::win32
