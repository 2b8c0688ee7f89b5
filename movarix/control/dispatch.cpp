#include "movarix/control/dispatch.h"

#include <array>

namespace movarix::control {

namespace {

enum class Type { kLong, kBoolean, kInteger, kColor };

struct Property {
  std::string_view name;
  Type type;
  Variant (*get)(Tavrin&);
  void (*set)(Tavrin&, const Variant&);
};

#define MOVARIX_LONG(N) \
  {#N, Type::kLong, [](Tavrin& t) { return Variant::FromLong(t.N()); }, \
   [](Tavrin& t, const Variant& v) { t.Set##N(v.ToLongValue()); }}
#define MOVARIX_BOOL(N) \
  {#N, Type::kBoolean, [](Tavrin& t) { return Variant::FromBoolean(t.N()); }, \
   [](Tavrin& t, const Variant& v) { t.Set##N(v.ToBooleanValue()); }}

// clang-format off
const std::array<Property, 20> kProperties = {{
  MOVARIX_LONG(ColorStyle), MOVARIX_BOOL(Enabled), MOVARIX_LONG(LargeChange),
  MOVARIX_LONG(SmallChange), MOVARIX_LONG(Min), MOVARIX_LONG(Max), MOVARIX_LONG(Orientation),
  MOVARIX_LONG(TickFrequency), MOVARIX_LONG(TickStyle), MOVARIX_LONG(Value),
  {"BackColor", Type::kColor,
   [](Tavrin& t) { return Variant::FromLong(static_cast<Long>(t.BackColor())); },
   [](Tavrin& t, const Variant& v) { t.SetBackColor(static_cast<OleColor>(v.ToLongValue())); }},
  MOVARIX_BOOL(ShowToolTip), MOVARIX_BOOL(ShowFocusRect),
  {"OLEDropMode", Type::kInteger, [](Tavrin& t) { return Variant::FromInteger(t.OLEDropMode()); },
   [](Tavrin& t, const Variant& v) { t.SetOLEDropMode(v.ToIntegerValue()); }},
  MOVARIX_LONG(TextPosition), MOVARIX_BOOL(SelectRange), MOVARIX_LONG(SelStart),
  MOVARIX_LONG(SelLength), MOVARIX_LONG(RaiseValueChanged), MOVARIX_LONG(BackStyle),
}};
// clang-format on
#undef MOVARIX_LONG
#undef MOVARIX_BOOL

const Property* Find(std::string_view name) {
  for (const Property& p : kProperties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

}  // namespace

AssignResult SetProperty(Tavrin& slider, std::string_view name, const Variant& value) {
  if (name == "SpecialEvents") return AssignResult::kReadOnly;
  const Property* p = Find(name);
  if (p == nullptr) return AssignResult::kUnknownProperty;
  // Convert first: a value the property's type cannot hold is the caller's error.
  Variant converted;
  try {
    switch (p->type) {
      case Type::kLong:
      case Type::kColor: converted = Variant::FromLong(value.ToLongValue()); break;
      case Type::kBoolean: converted = Variant::FromBoolean(value.ToBooleanValue()); break;
      case Type::kInteger: converted = Variant::FromInteger(value.ToIntegerValue()); break;
    }
  } catch (const RuntimeError&) {
    return AssignResult::kBadValue;
  }
  p->set(slider, converted);
  return AssignResult::kDone;
}

std::optional<Variant> GetProperty(Tavrin& slider, std::string_view name) {
  const Property* p = Find(name);
  if (p == nullptr) return std::nullopt;
  return p->get(slider);
}

}  // namespace movarix::control
