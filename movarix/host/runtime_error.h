// Run-time errors raised inside the library. They never leave it: the failure rule
// (movarix/errors/failure.h) catches them in the procedure where they happen.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace movarix {

// Run-time error numbers used by the library.
enum class ErrorNumber : std::int32_t {
  InvalidProcedureCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  InputPastEndOfFile = 62,
  PathFileAccessError = 75,
  ObjectNotSet = 91,
  InvalidUseOfNull = 94,
  InvalidPropertyValue = 380,
  ObjectRequired = 424,
  CantCreateObject = 429,
  MethodNotSupported = 438,
  AutomationError = 440,
  HostOperationFailed = 1001,
};

// The standard description of a run-time error number ("Overflow" for 6, ...).
std::string_view DescribeError(std::int32_t number);

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(std::int32_t number, std::string description)
      : std::runtime_error(description), number_(number), description_(std::move(description)) {}
  explicit RuntimeError(ErrorNumber number)
      : RuntimeError(static_cast<std::int32_t>(number),
                     std::string(DescribeError(static_cast<std::int32_t>(number)))) {}

  std::int32_t Number() const { return number_; }
  const std::string& Description() const { return description_; }

 private:
  std::int32_t number_;
  std::string description_;
};

[[noreturn]] inline void Raise(ErrorNumber number) { throw RuntimeError(number); }

}  // namespace movarix
