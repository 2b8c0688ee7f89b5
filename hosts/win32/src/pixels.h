// Presenting the library's pixels on Win32: a PixelBuffer painted onto a device context, each
// pixel a square of `factor` x `factor` device pixels (one to one at factor 1), and the window
// region of the pixels that are not the key colour.
#pragma once

#include "movarix/host/picture.h"

#include <windows.h>

namespace movarix::win32 {

// Paints `pixels` with its top-left corner at device pixel (x, y) of `dc`.
void PaintPixels(HDC dc, const host::PixelBuffer& pixels, int x, int y, int factor = 1);

// The region (in device pixels, moved by dx, dy device pixels) of the pixels that are not `key`,
// as runs of whole rows (empty when every pixel is the key colour). The caller owns it.
HRGN OpaqueRegion(const host::PixelBuffer& pixels, OleColor key, int dx = 0, int dy = 0,
                  int factor = 1);

}  // namespace movarix::win32
