#include "movarix/errors/failure.h"

#include <string>

#include "movarix/errors/raise_error.h"
#include "movarix/host/runtime_error.h"

namespace movarix::errors {

namespace {
Boolean gSilent = kFalse;
std::uint64_t gFailures = 0;

void Describe(std::exception_ptr error, Long& number, std::string& description) {
  try {
    std::rethrow_exception(error);
  } catch (const RuntimeError& e) {
    number = e.Number();
    description = e.Description();
  } catch (const std::bad_alloc&) {
    number = static_cast<Long>(ErrorNumber::OutOfMemory);
    description = std::string(DescribeError(number));
  } catch (const std::exception& e) {
    number = static_cast<Long>(ErrorNumber::AutomationError);
    description = e.what();
  } catch (...) {
    number = static_cast<Long>(ErrorNumber::AutomationError);
    description = "Automation error";
  }
}
}  // namespace

Boolean SilentSwitch() { return gSilent; }
void SetSilentSwitch(Boolean value) { gSilent = value; }

std::uint64_t FailureCount() noexcept { return gFailures; }

void Procedure::Fail(std::exception_ptr error) noexcept {
  failed_ = true;
  ++gFailures;
  if (rule_ == Rule::Tolerant || IsTrue(gSilent)) return;
  ended_ = true;
  Long number = 0;
  std::string description;
  try {
    Describe(error, number, description);
  } catch (...) {
    number = static_cast<Long>(ErrorNumber::OutOfMemory);
  }
  RaiseError(number, description, name_, line_, module_.kind, module_.name);
}

}  // namespace movarix::errors
