// The failure rule, one mechanism for every procedure of the library. A procedure runs as
// numbered statements:
//
//   Procedure p(kModule, "LargeChange");
//   p(10, [&] { LargeChange_ = value; });
//   p(20, [&] { site.PropertyChanged("LargeChange"); });
//
// A statement that fails (throws) is skipped while SilentError is on and the procedure goes
// on; otherwise RaiseError reports it with the statement's number and every later statement
// of the procedure is skipped, so the procedure ends and returns normally. Nothing thrown by
// a statement leaves the procedure.
//
// What can fail belongs in a numbered statement: arithmetic that may overflow, conversions,
// host operations, calls of other procedures. Plain reads that cannot fail (a member, a flag,
// a value already computed, as in `if (IsTrue(state.ShowToolTip))` choosing which statements
// run) may stand outside one.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <string_view>

#include "movarix/host/automation.h"

namespace movarix::errors {

struct Module {
  std::string_view kind;  // "Benutzersteuerelement", "Klassenmodul", "Formular"
  std::string_view name;  // "Tavrin", "SlideControl", "SpEv", "frmToolTip"
};

// The library-wide silent switch: one value for the whole process, False at start.
Boolean SilentSwitch();
void SetSilentSwitch(Boolean value);

// How many statements have failed in this process (reported or skipped): a caller that keeps
// a result for later use sees here whether anything failed while it was made.
std::uint64_t FailureCount() noexcept;

// The procedures of one control under way. A host that must destroy the control while one of
// them runs (from inside an event) sets onIdle; it runs when the outermost has returned, and
// nothing of the control is touched after it.
class CallDepth {
 public:
  bool Busy() const { return depth_ > 0; }
  std::function<void()> onIdle;

 private:
  friend class Procedure;
  int depth_ = 0;
};

class Procedure {
 public:
  enum class Rule {
    Report,    // the common rule
    Tolerant,  // a failing statement is always skipped, never reported
  };

  Procedure(const Module& module, std::string_view name, Rule rule = Rule::Report) noexcept
      : module_(module), name_(name), rule_(rule) {}
  // A procedure of a control: counted in the control's `calls` while it runs.
  Procedure(const Module& module, std::string_view name, CallDepth& calls,
            Rule rule = Rule::Report) noexcept
      : module_(module), name_(name), rule_(rule), calls_(&calls) {
    ++calls.depth_;
  }
  ~Procedure() {
    if (calls_ == nullptr || --calls_->depth_ > 0 || !calls_->onIdle) return;
    auto idle = std::move(calls_->onIdle);
    calls_->onIdle = nullptr;
    idle();  // may destroy the control; nothing of it is touched afterwards
  }
  Procedure(const Procedure&) = delete;
  Procedure& operator=(const Procedure&) = delete;

  // Runs statement `line`. Returns false once the procedure has ended.
  template <typename Statement>
  bool operator()(Long line, Statement&& statement) noexcept {
    if (ended_) return false;
    line_ = line;
    try {
      statement();
    } catch (...) {
      Fail(std::current_exception());
    }
    return !ended_;
  }

  // Runs statement `line` with any failure of it ignored (neither reported nor ending).
  template <typename Statement>
  bool Ignoring(Long line, Statement&& statement) noexcept {
    if (ended_) return false;
    line_ = line;
    try {
      statement();
    } catch (...) {
    }
    return true;
  }

  // Leaves the procedure normally: the statements after this one are skipped.
  void Exit() noexcept { ended_ = true; }
  bool Ended() const noexcept { return ended_; }
  // Whether a statement of this procedure failed (reported or skipped).
  bool Failed() const noexcept { return failed_; }
  Long Line() const noexcept { return line_; }
  std::string_view Name() const noexcept { return name_; }

 private:
  void Fail(std::exception_ptr error) noexcept;

  Module module_;
  std::string_view name_;
  Rule rule_;
  CallDepth* calls_ = nullptr;
  Long line_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace movarix::errors
