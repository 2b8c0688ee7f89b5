// A gate that every host operation passes. A host for tests counts the operations and makes
// a chosen one fail by throwing a RuntimeError; real hosts leave the gate unset.
#pragma once

#include <string_view>

namespace movarix::host {

class FaultGate {
 public:
  virtual ~FaultGate() = default;
  // Called before a host operation runs; throws to make it fail.
  virtual void Enter(std::string_view operation) = 0;
};

inline void PassGate(FaultGate* gate, std::string_view operation) {
  if (gate != nullptr) gate->Enter(operation);
}

}  // namespace movarix::host
