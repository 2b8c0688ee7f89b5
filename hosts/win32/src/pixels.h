// Presenting the library's pixels on Win32: a PixelBuffer painted one to one onto a device
// context, and the window region of the pixels that are not the key colour.
#pragma once

#include "movarix/host/picture.h"

#include <windows.h>

namespace movarix::win32 {

// Paints `pixels` with its top-left corner at (x, y) of `dc`.
void PaintPixels(HDC dc, const host::PixelBuffer& pixels, int x, int y);

// The region (in the buffer's pixels, moved by dx, dy) of the pixels that are not `key`, as
// runs of whole rows (empty when every pixel is the key colour). The caller owns it.
HRGN OpaqueRegion(const host::PixelBuffer& pixels, OleColor key, int dx = 0, int dy = 0);

}  // namespace movarix::win32
