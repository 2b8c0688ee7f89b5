// Error: the public class whose SilentError decides whether failures inside the library are
// skipped silently (True) or reported (False). Every Error object reads and writes the one
// library-wide switch.
#pragma once

#include "movarix/errors/failure.h"

namespace movarix {

class Error {
 public:
  static constexpr Long kSilentErrorDispId = 0x68030000;

  Boolean SilentError() const { return errors::SilentSwitch(); }
  void SetSilentError(Boolean value) { errors::SetSilentSwitch(value); }
};

}  // namespace movarix
