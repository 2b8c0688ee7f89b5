// A gate that every host operation passes. A host for tests counts the operations and makes
// a chosen one fail by throwing a RuntimeError; real hosts leave the gate unset.
#pragma once

#include <span>
#include <string_view>

namespace movarix::host {

class FaultGate {
 public:
  virtual ~FaultGate() = default;
  // Called before a host operation runs; throws to make it fail.
  virtual void Enter(std::string_view operation) = 0;
  // Passes `operations` in their order as Enter would, all at once, when the gate can tell
  // beforehand that none of them fails and that nothing watches them one by one; otherwise
  // passes none of them and returns false. A caller that repeats known operations (a drawing
  // pass reusing its result) then performs them one by one instead.
  virtual bool EnterAll(std::span<const std::string_view> /*operations*/) { return false; }
};

inline void PassGate(FaultGate* gate, std::string_view operation) {
  if (gate != nullptr) gate->Enter(operation);
}

}  // namespace movarix::host
