// Variant: the automation value that property bags, events and the utility object pass
// around, with the conversion rules (to Boolean, Integer, Long, Single, Double, text).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "movarix/host/automation.h"

namespace movarix {

// Base of every object a Variant can hold (a list object, a drag-and-drop data object).
class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
};

enum class VarType { kEmpty, kNull, kInteger, kLong, kSingle, kDouble, kString, kBoolean, kObject };

class Variant {
 public:
  Variant() = default;
  static Variant Null() { return Variant(NullTag{}); }
  static Variant FromInteger(Integer v) { return Variant(v); }
  static Variant FromLong(Long v) { return Variant(v); }
  static Variant FromSingle(Single v) { return Variant(v); }
  static Variant FromDouble(Double v) { return Variant(v); }
  static Variant FromBoolean(Boolean v) { return Variant(BoolBox{v}); }
  static Variant FromBool(bool v) { return FromBoolean(ToBoolean(v)); }
  static Variant FromString(std::string v) { return Variant(std::move(v)); }
  static Variant FromObject(std::shared_ptr<AutomationObject> v) { return Variant(std::move(v)); }

  VarType Type() const { return static_cast<VarType>(value_.index()); }
  bool IsNumeric() const;  // Integer, Long, Single, Double or Boolean

  // Conversions by the automation rules. They raise Type mismatch (13) for text that is no
  // number and for objects, Overflow (6) for a number outside the target type, and Invalid
  // use of Null (94) for Null.
  Boolean ToBooleanValue() const;
  Integer ToIntegerValue() const;
  Long ToLongValue() const;
  Single ToSingleValue() const;
  Double ToDoubleValue() const;
  std::string ToText() const;
  std::shared_ptr<AutomationObject> ToObject() const;

  // The stored value of the exact type (no conversion); only valid for that type.
  Integer AsInteger() const { return std::get<Integer>(value_); }
  Long AsLong() const { return std::get<Long>(value_); }
  Single AsSingle() const { return std::get<Single>(value_); }
  Double AsDouble() const { return std::get<Double>(value_); }
  Boolean AsBoolean() const { return std::get<BoolBox>(value_).value; }
  const std::string& AsString() const { return std::get<std::string>(value_); }
  const std::shared_ptr<AutomationObject>& AsObject() const {
    return std::get<std::shared_ptr<AutomationObject>>(value_);
  }

  // Equal type and equal value (objects by identity). An Integer 5 and a Long 5 differ.
  bool operator==(const Variant& other) const = default;

 private:
  struct NullTag {
    bool operator==(const NullTag&) const = default;
  };
  struct BoolBox {
    Boolean value;
    bool operator==(const BoolBox&) const = default;
  };
  using Storage = std::variant<std::monostate, NullTag, Integer, Long, Single, Double, std::string,
                               BoolBox, std::shared_ptr<AutomationObject>>;
  template <typename T>
  explicit Variant(T v) : value_(std::move(v)) {}

  Storage value_;
};

// Reads text as a number the way the conversion rules do: optional blanks and sign, decimal
// digits with an optional fraction and exponent, or a hexadecimal &H... / octal &O... number.
// Returns false for anything else.
bool ParseNumber(std::string_view text, double& out);

}  // namespace movarix
