// `movarix gallery`: one sheet with the 96 thumb pictures in table order and the slider in a
// representative set of looks.
#pragma once

#include "movarix/headless/slider_form.h"

namespace movarix::tool {

headless::RgbaImage Gallery();

}  // namespace movarix::tool
