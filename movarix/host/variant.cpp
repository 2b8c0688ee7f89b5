#include "movarix/host/variant.h"

#include <cctype>
#include <charconv>
#include <cmath>
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <string_view>

// Emscripten's C++ library has no floating-point from_chars, and its strtod reads through
// long-double arithmetic done in software, a tenth of the module. The page's JavaScript reads
// a decimal number as from_chars does: to the nearest double, a tie to the even one.
EM_JS(double, movarix_read_decimal, (const char* text, int length),
      { return Number(UTF8ToString(text, length)); });
#endif

namespace movarix {

namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

#if defined(__EMSCRIPTEN__)
// The characters from_chars takes as a whole number in its general format: an optional minus,
// digits with an optional point (at least one digit), an optional exponent with its digits.
bool IsDecimal(std::string_view s, bool& nonZero) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] == '.' && !point) {
      point = true;
    } else if (s[i] >= '0' && s[i] <= '9') {
      ++digits;
      nonZero = nonZero || s[i] != '0';
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i == s.size()) return true;
  if (s[i] != 'e' && s[i] != 'E') return false;
  ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

// A whole text only (the one caller wants nothing else): otherwise invalid_argument.
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  bool nonZero = false;
  if (!IsDecimal(std::string_view(first, static_cast<std::size_t>(last - first)), nonZero))
    return {first, std::errc::invalid_argument};
  const double v = movarix_read_decimal(first, static_cast<int>(last - first));
  // Beyond the largest double, or a number other than zero below the smallest one.
  if (std::isinf(v) || (v == 0 && nonZero)) return {last, std::errc::result_out_of_range};
  value = v;
  return {last, std::errc()};
}
#else
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#endif

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

bool ParseNumber(std::string_view text, double& out) {
  std::string_view s = Trim(text);
  if (s.empty()) return false;
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
    std::string_view digits = s.substr(2);
    if (!digits.empty() && digits.back() == '&') digits.remove_suffix(1);  // &HFFFF& is a Long
    if (digits.empty() || digits.size() > (base == 16 ? 8u : 11u)) return false;
    std::uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, base);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || v > 0xFFFFFFFFu) return false;
    // Hexadecimal text names the bits of a Long: &HFFFFFFFF is -1, &H8000000F a system colour.
    out = static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    return true;
  }
  std::string_view body = s;
  if (body.front() == '+') body.remove_prefix(1);
  if (body.empty() || body.front() == '+') return false;
  // from_chars accepts neither a leading '+' nor "inf"/"nan" words once we check the chars.
  for (char c : body) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' ||
          c == 'E' || c == '+')) {
      return false;
    }
  }
  double v = 0;
  auto [ptr, ec] = FromChars(body.data(), body.data() + body.size(), v);
  // The whole text, also when it is out of range ("1e999e1" is no number at all).
  if (ptr != body.data() + body.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    out = body.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    return true;
  }
  if (ec != std::errc()) return false;
  out = v;
  return true;
}

bool Variant::IsNumeric() const {
  switch (Type()) {
    case VarType::kInteger:
    case VarType::kLong:
    case VarType::kSingle:
    case VarType::kDouble:
    case VarType::kBoolean: return true;
    default: return false;
  }
}

Double Variant::ToDoubleValue() const {
  switch (Type()) {
    case VarType::kEmpty: return 0.0;
    case VarType::kNull: Raise(ErrorNumber::InvalidUseOfNull);
    case VarType::kInteger: return AsInteger();
    case VarType::kLong: return AsLong();
    case VarType::kSingle: return static_cast<double>(AsSingle());
    case VarType::kDouble: return AsDouble();
    case VarType::kBoolean: return AsBoolean();
    case VarType::kString: {
      double v = 0;
      if (EqualsIgnoreCase(Trim(AsString()), "True")) return -1.0;
      if (EqualsIgnoreCase(Trim(AsString()), "False")) return 0.0;
      if (!ParseNumber(AsString(), v)) Raise(ErrorNumber::TypeMismatch);
      if (!std::isfinite(v)) Raise(ErrorNumber::Overflow);
      return v;
    }
    case VarType::kObject: Raise(ErrorNumber::TypeMismatch);
  }
  Raise(ErrorNumber::TypeMismatch);
}

Boolean Variant::ToBooleanValue() const {
  if (Type() == VarType::kBoolean) return AsBoolean() != 0 ? kTrue : kFalse;
  const double v = ToDoubleValue();
  return ToBoolean(v != 0.0);
}

Integer Variant::ToIntegerValue() const {
  switch (Type()) {
    case VarType::kInteger: return AsInteger();
    case VarType::kLong: return LongToInteger(AsLong());
    case VarType::kBoolean: return AsBoolean();
    default: return DoubleToInteger(ToDoubleValue());
  }
}

Long Variant::ToLongValue() const {
  switch (Type()) {
    case VarType::kInteger: return AsInteger();
    case VarType::kLong: return AsLong();
    case VarType::kBoolean: return AsBoolean();
    default: return DoubleToLong(ToDoubleValue());
  }
}

Single Variant::ToSingleValue() const {
  if (Type() == VarType::kSingle) return AsSingle();
  return DoubleToSingle(ToDoubleValue());
}

std::string Variant::ToText() const {
  switch (Type()) {
    case VarType::kEmpty: return "";
    case VarType::kNull: Raise(ErrorNumber::InvalidUseOfNull);
    case VarType::kInteger: return std::to_string(AsInteger());
    case VarType::kLong: return std::to_string(AsLong());
    case VarType::kSingle: return SingleToText(AsSingle());
    case VarType::kDouble: return DoubleToText(AsDouble());
    case VarType::kBoolean: return AsBoolean() != 0 ? "True" : "False";
    case VarType::kString: return AsString();
    case VarType::kObject: Raise(ErrorNumber::TypeMismatch);
  }
  Raise(ErrorNumber::TypeMismatch);
}

std::shared_ptr<AutomationObject> Variant::ToObject() const {
  if (Type() != VarType::kObject) Raise(ErrorNumber::TypeMismatch);
  auto object = std::get<std::shared_ptr<AutomationObject>>(value_);
  if (!object) Raise(ErrorNumber::ObjectNotSet);
  return object;
}

}  // namespace movarix
