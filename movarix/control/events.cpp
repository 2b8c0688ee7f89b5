#include "movarix/control/events.h"

namespace movarix::control {

Variant EventArg::ToVariant() const {
  switch (kind_) {
    case Kind::kInteger: return Variant::FromInteger(*static_cast<movarix::Integer*>(target_));
    case Kind::kBoolean: return Variant::FromBoolean(*static_cast<movarix::Boolean*>(target_));
    case Kind::kLong: return Variant::FromLong(*static_cast<movarix::Long*>(target_));
    case Kind::kSingle: return Variant::FromSingle(*static_cast<movarix::Single*>(target_));
    case Kind::kObject:
      return Variant::FromObject(*static_cast<std::shared_ptr<AutomationObject>*>(target_));
  }
  return {};
}

void EventArg::ReadBack(const Variant& v) const {
  switch (kind_) {
    case Kind::kInteger: *static_cast<movarix::Integer*>(target_) = v.ToIntegerValue(); break;
    case Kind::kBoolean:
      // A Boolean keeps the number the host assigned, as an automation Boolean does.
      *static_cast<movarix::Boolean*>(target_) =
          v.Type() == VarType::kBoolean ? v.AsBoolean() : v.ToIntegerValue();
      break;
    case Kind::kLong: *static_cast<movarix::Long*>(target_) = v.ToLongValue(); break;
    case Kind::kSingle: *static_cast<movarix::Single*>(target_) = v.ToSingleValue(); break;
    case Kind::kObject:
      *static_cast<std::shared_ptr<AutomationObject>*>(target_) =
          v.Type() == VarType::kObject ? v.AsObject() : nullptr;
      break;
  }
}

void RaiseEventByRef(host::ControlSite& site, host::DispId id,
                     std::initializer_list<EventArg> args) {
  std::array<Variant, 8> values;
  std::size_t n = 0;
  for (const EventArg& arg : args) values[n++] = arg.ToVariant();
  site.RaiseEvent(id, std::span<Variant>(values.data(), n));
  n = 0;
  for (const EventArg& arg : args) arg.ReadBack(values[n++]);
}

}  // namespace movarix::control
