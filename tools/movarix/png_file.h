// PNG files through libpng, encoded in memory and saved through host::SafeSave, so a failed
// write never leaves a partial file and a pipe or a terminal at the path gets the stream.
#pragma once

#include <string>

#include "movarix/headless/slider_form.h"

namespace movarix::tool {

// Writes `image` as RGBA (alpha kept) or RGB (alpha dropped). False, with `error` set to the
// reason, when the file cannot be written.
bool WritePng(const std::string& path, const headless::RgbaImage& image, bool withAlpha,
              std::string& error);

}  // namespace movarix::tool
