// Fault injection for tests: counts every host operation that passes the gate and makes a
// chosen one fail, by its position in the count or by its name.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "movarix/host/fault_gate.h"

namespace movarix::headless {

class FaultInjector final : public host::FaultGate {
 public:
  void Enter(std::string_view operation) override;
  // Counts (and records) them all when none would fail and no onEnter watches them.
  bool EnterAll(std::span<const std::string_view> operations) override;

  // The operation with this position in the count (1 for the next one) fails once.
  void FailNth(std::size_t n);
  // Every call of the operation named `operation` ("Surface.Line", "GetWindowRect", ...) fails
  // until Clear().
  void FailOperation(std::string operation);
  void Clear();

  std::size_t Count() const { return count_; }
  void ResetCount() { count_ = 0; }
  // Names of the operations seen since the last ResetCount, when recording is on.
  void Record(bool on) { record_ = on; }
  const std::vector<std::string>& Seen() const { return seen_; }
  std::size_t Failures() const { return failures_; }
  // Called with each operation's name as it passes the gate.
  std::function<void(std::string_view)> onEnter;

  // While a Hold lives, operations pass without being counted or failed: the host's own
  // actions (creating a site, resizing it, moving the focus) are not the library's operations.
  class Hold {
   public:
    explicit Hold(FaultInjector& f) : f_(f) { ++f_.held_; }
    ~Hold() { --f_.held_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    FaultInjector& f_;
  };

 private:
  std::size_t count_ = 0;
  std::size_t failAt_ = 0;
  std::size_t failures_ = 0;
  std::set<std::string, std::less<>> failing_;
  bool record_ = false;
  int held_ = 0;
  std::vector<std::string> seen_;
};

}  // namespace movarix::headless
