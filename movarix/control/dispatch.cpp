#include "movarix/control/dispatch.h"

#include "movarix/control/properties.h"

namespace movarix::control {

AssignResult SetProperty(Tavrin& slider, std::string_view name, const Variant& value) {
  const PropertyDescriptor* p = FindProperty(name);
  if (p == nullptr) return AssignResult::kUnknownProperty;
  if (p->set == nullptr) return AssignResult::kReadOnly;
  // Convert first: a value the property's type cannot hold is the caller's error.
  Variant converted;
  try {
    switch (p->kind) {
      case PropertyKind::kLong:
      case PropertyKind::kColor: converted = Variant::FromLong(value.ToLongValue()); break;
      case PropertyKind::kBoolean: converted = Variant::FromBoolean(value.ToBooleanValue()); break;
      case PropertyKind::kInteger: converted = Variant::FromInteger(value.ToIntegerValue()); break;
      case PropertyKind::kObject: return AssignResult::kReadOnly;
    }
  } catch (const RuntimeError&) {
    return AssignResult::kBadValue;
  }
  p->set(slider, converted);
  return AssignResult::kDone;
}

std::optional<Variant> GetProperty(Tavrin& slider, std::string_view name) {
  const PropertyDescriptor* p = FindProperty(name);
  if (p == nullptr || p->get == nullptr) return std::nullopt;
  return p->get(slider);
}

}  // namespace movarix::control
