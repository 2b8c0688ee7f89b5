#include "pixels.h"

#include <cstring>
#include <vector>

namespace movarix::win32 {

void PaintPixels(HDC dc, const host::PixelBuffer& b, int x, int y) {
  if (b.width <= 0 || b.height <= 0) return;
  // 0x00BBGGRR words become the device-independent bitmap's 0x00RRGGBB.
  std::vector<std::uint32_t> bgr(b.pixels.size());
  for (std::size_t i = 0; i < bgr.size(); ++i) {
    const std::uint32_t c = b.pixels[i];
    bgr[i] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = b.width;
  info.bmiHeader.biHeight = -b.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(b.width), static_cast<DWORD>(b.height), 0, 0, 0,
                    static_cast<UINT>(b.height), bgr.data(), &info, DIB_RGB_COLORS);
}

HRGN OpaqueRegion(const host::PixelBuffer& b, OleColor key, int dx, int dy) {
  std::vector<RECT> runs;
  host::ForEachRunNotKey(b, key, [&](int x, int y, int n) {
    runs.push_back({x + dx, y + dy, x + n + dx, y + dy + 1});
  });
  if (runs.empty()) return CreateRectRgn(0, 0, 0, 0);
  // One region from all runs at once (RGNDATA), far cheaper than combining them one by one.
  std::vector<std::byte> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
  auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
  header->dwSize = sizeof(RGNDATAHEADER);
  header->iType = RDH_RECTANGLES;
  header->nCount = static_cast<DWORD>(runs.size());
  header->nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
  header->rcBound = {dx, dy, dx + b.width, dy + b.height};
  std::memcpy(data.data() + sizeof(RGNDATAHEADER), runs.data(), runs.size() * sizeof(RECT));
  return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                         reinterpret_cast<const RGNDATA*>(data.data()));
}

}  // namespace movarix::win32
