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

// The events of __Tavrin by their dispatch identifiers; the type library checks at compile time
// that each is the identifier it declares under the event's name.
// clang-format off
#define MOVARIX_TAVRIN_EVENTS(X)                                                    \
  X(Click, 1) X(MouseUp, 2) X(MouseMove, 3) X(MouseDown, 4) X(ValueChanged, 5)     \
  X(OLECompleteDrag, 6) X(OLEDragDrop, 7) X(OLEDragOver, 8) X(OLEGiveFeedback, 9)   \
  X(OLESetData, 10) X(OLEStartDrag, 11) X(KeyDown, 12) X(KeyUp, 13)
// clang-format on

#define MOVARIX_EVENT_ID(name, id) name = id,
enum class Event : host::DispId { MOVARIX_TAVRIN_EVENTS(MOVARIX_EVENT_ID) };
#undef MOVARIX_EVENT_ID

struct EventName {
  Event id;
  std::string_view name;
};

#define MOVARIX_EVENT_NAME(name, id) EventName{Event::name, #name},
inline constexpr std::array kEventNames = {MOVARIX_TAVRIN_EVENTS(MOVARIX_EVENT_NAME)};
#undef MOVARIX_EVENT_NAME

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
void RaiseEventByRef(host::ControlSite& site, host::DispId id,
                     std::initializer_list<EventArg> args);
inline void RaiseEventByRef(host::ControlSite& site, Event event,
                            std::initializer_list<EventArg> args) {
  RaiseEventByRef(site, static_cast<host::DispId>(event), args);
}

}  // namespace movarix::control
