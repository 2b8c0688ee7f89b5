#include "movarix/host/automation.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

namespace movarix {

std::string_view DescribeError(std::int32_t number) {
  using E = ErrorNumber;
  switch (static_cast<E>(number)) {
    case E::InvalidProcedureCall: return "Invalid procedure call or argument";
    case E::Overflow: return "Overflow";
    case E::OutOfMemory: return "Out of memory";
    case E::SubscriptOutOfRange: return "Subscript out of range";
    case E::DivisionByZero: return "Division by zero";
    case E::TypeMismatch: return "Type mismatch";
    case E::BadFileNameOrNumber: return "Bad file name or number";
    case E::FileNotFound: return "File not found";
    case E::InputPastEndOfFile: return "Input past end of file";
    case E::PathFileAccessError: return "Path/File access error";
    case E::ObjectNotSet: return "Object variable not set";
    case E::InvalidUseOfNull: return "Invalid use of Null";
    case E::InvalidPropertyValue: return "Invalid property value";
    case E::ObjectRequired: return "Object required";
    case E::CantCreateObject: return "Can't create object";
    case E::MethodNotSupported: return "Object doesn't support this property or method";
    case E::AutomationError: return "Automation error";
    case E::HostOperationFailed: return "Host operation failed";
  }
  return "Application-defined or object-defined error";
}

namespace {
template <typename T, typename Op>
T Checked(Op op, T a, T b) {
  T result{};
  if (op(a, b, &result)) Raise(ErrorNumber::Overflow);
  return result;
}
constexpr auto kAdd = [](auto a, auto b, auto* r) { return __builtin_add_overflow(a, b, r); };
constexpr auto kSub = [](auto a, auto b, auto* r) { return __builtin_sub_overflow(a, b, r); };
constexpr auto kMul = [](auto a, auto b, auto* r) { return __builtin_mul_overflow(a, b, r); };
}  // namespace

Long AddLong(Long a, Long b) { return Checked(kAdd, a, b); }
Long SubLong(Long a, Long b) { return Checked(kSub, a, b); }
Long MulLong(Long a, Long b) { return Checked(kMul, a, b); }
Long NegLong(Long a) { return SubLong(0, a); }
Long AbsLong(Long a) { return a < 0 ? NegLong(a) : a; }
Integer AddInteger(Integer a, Integer b) { return Checked(kAdd, a, b); }
Integer SubInteger(Integer a, Integer b) { return Checked(kSub, a, b); }

Integer LongToInteger(Long x) {
  if (x < std::numeric_limits<Integer>::min() || x > std::numeric_limits<Integer>::max()) {
    Raise(ErrorNumber::Overflow);
  }
  return static_cast<Integer>(x);
}

namespace {
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Formats with `digits` significant digits (at most 15) in the platform's style.
std::string FormatSignificant(double value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-1.#INF" : "1.#INF";
  if (value == 0.0) return "0";
  // A whole number of at most `digits` digits is written as it is (the tooltip's usual text).
  if (std::fabs(value) < kPowersOfTen[digits] && value == std::trunc(value)) {
    return std::to_string(static_cast<long long>(value));
  }

  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
  // buf: [-]d.dddddde[+-]xx ; rounding may have carried into the exponent already.
  std::string text(buf);
  const auto epos = text.find('e');
  std::string mantissa = text.substr(0, epos);
  const int exponent = std::stoi(text.substr(epos + 1));

  const bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digitsOnly;
  for (char c : mantissa) {
    if (c != '.') digitsOnly.push_back(c);
  }
  while (digitsOnly.size() > 1 && digitsOnly.back() == '0') digitsOnly.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent >= digits || exponent < -4) {
    out += digitsOnly[0];
    if (digitsOnly.size() > 1) {
      out += '.';
      out += digitsOnly.substr(1);
    }
    char ebuf[16];
    std::snprintf(ebuf, sizeof ebuf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += ebuf;
  } else if (exponent >= 0) {
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digitsOnly.size() <= intDigits) {
      out += digitsOnly;
      out.append(intDigits - digitsOnly.size(), '0');
    } else {
      out += digitsOnly.substr(0, intDigits);
      out += '.';
      out += digitsOnly.substr(intDigits);
    }
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digitsOnly;
  }
  return out;
}
}  // namespace

std::string SingleToText(Single value) { return FormatSignificant(static_cast<double>(value), 7); }
std::string DoubleToText(Double value) { return FormatSignificant(value, 15); }

}  // namespace movarix
