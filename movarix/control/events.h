// Raising the control's events: every argument is passed by reference. The helper hands the
// arguments to the host as Variants and reads them back after the host's handler returned, so
// what the handler assigned is what the control goes on with.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "movarix/host/control_site.h"

namespace movarix::control {

// The dispatch identifier of an event of __Tavrin, from the type library.
host::DispId EventId(std::string_view name);

// One by-reference argument of an event.
class EventArg {
 public:
  static EventArg Integer(movarix::Integer& v) { return EventArg(Kind::kInteger, &v); }
  static EventArg Boolean(movarix::Boolean& v) { return EventArg(Kind::kBoolean, &v); }
  static EventArg Long(movarix::Long& v) { return EventArg(Kind::kLong, &v); }
  static EventArg Single(movarix::Single& v) { return EventArg(Kind::kSingle, &v); }
  static EventArg Object(std::shared_ptr<AutomationObject>& v) {
    return EventArg(Kind::kObject, &v);
  }

  Variant ToVariant() const;
  // Takes back what the host left in `v`; a value that does not convert raises.
  void ReadBack(const Variant& v) const;

 private:
  enum class Kind { kInteger, kBoolean, kLong, kSingle, kObject };
  EventArg(Kind kind, void* target) : kind_(kind), target_(target) {}
  Kind kind_;
  void* target_;
};

// Raises event `id` with `args` and takes back what the host assigned to them.
void RaiseEventByRef(host::ControlSite& site, host::DispId id, std::initializer_list<EventArg> args);

}  // namespace movarix::control
