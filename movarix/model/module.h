// The module name the slider's procedures report their failures under.
#pragma once

#include "movarix/errors/failure.h"

namespace movarix::model {

inline constexpr errors::Module kTavrinModule{"Benutzersteuerelement", "Tavrin"};

}  // namespace movarix::model
