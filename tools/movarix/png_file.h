// PNG files through libpng. The file is written beside its target and renamed into place, so a
// failed write never leaves a partial file.
#pragma once

#include <string>

#include "movarix/headless/slider_form.h"

namespace movarix::tool {

// Writes `image` as RGBA (alpha kept) or RGB (alpha dropped). False, with `error` set, when
// the file cannot be written.
bool WritePng(const std::string& path, const headless::RgbaImage& image, bool withAlpha,
              std::string& error);

}  // namespace movarix::tool
