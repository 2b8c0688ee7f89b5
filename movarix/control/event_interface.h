// __Tavrin, the control's event interface, as constants: each event's name, identifier, help
// string and parameters in order (all by reference). The type library lists it; hosts check
// their tables of events against it when they compile.
#pragma once

#include <array>

#include "movarix/control/events.h"
#include "movarix/control/type_library.h"

namespace movarix::typelib {

inline constexpr std::array kMouseParams = {Param{"Button", "Integer"}, Param{"Shift", "Integer"},
                                            Param{"X", "Single"}, Param{"y", "Single"}};
inline constexpr std::array kKeyParams = {Param{"Button", "Integer"}, Param{"Shift", "Integer"}};
inline constexpr std::array kCompleteDragParams = {Param{"Effect", "Long"}};
inline constexpr std::array kDragDropParams = {
    Param{"Data", "DataObject"}, Param{"Effect", "Long"}, Param{"Button", "Integer"},
    Param{"Shift", "Integer"},   Param{"X", "Single"},    Param{"y", "Single"}};
inline constexpr std::array kDragOverParams = {
    Param{"Data", "DataObject"}, Param{"Effect", "Long"}, Param{"Button", "Integer"},
    Param{"Shift", "Integer"},   Param{"X", "Single"},    Param{"y", "Single"},
    Param{"State", "Integer"}};
inline constexpr std::array kGiveFeedbackParams = {Param{"Effect", "Long"},
                                                   Param{"DefaultCursors", "Boolean"}};
inline constexpr std::array kSetDataParams = {Param{"Data", "DataObject"},
                                              Param{"DataFormat", "Integer"}};
inline constexpr std::array kStartDragParams = {Param{"Data", "DataObject"},
                                                Param{"AllowedEffects", "Long"}};

// __Tavrin, in the order of the interface.
inline constexpr std::array kTavrinEvents = {
    Member{"Click", MemberKind::Method, "", 1, "wird ausgelöst, wenn auf das Objekt geklickt wird"},
    Member{"MouseUp", MemberKind::Method, "", 2,
           "wird ausgelöst, wenn die Maustaste losgelasen wird", kMouseParams},
    Member{"MouseMove", MemberKind::Method, "", 3,
           "wird ausgelöst, wenn sich die Maus über dem Objekt bewegt", kMouseParams},
    Member{"MouseDown", MemberKind::Method, "", 4,
           "wird ausgelöst, wenn die Maustaste gedrückt wird", kMouseParams},
    Member{"KeyDown", MemberKind::Method, "", 12, "", kKeyParams},
    Member{"KeyUp", MemberKind::Method, "", 13, "", kKeyParams},
    Member{"ValueChanged", MemberKind::Method, "", 5,
           "wird ausgelöst, wenn ein Wert geändert wird"},
    Member{"OLECompleteDrag", MemberKind::Method, "", 6,
           "wird ausgelöst, nachdem eine manuelle oder automatische Drag/Drop-Operation "
           "abgeschlossen oder abgebrochen wurde.",
           kCompleteDragParams},
    Member{"OLEDragDrop", MemberKind::Method, "", 7,
           "wird ausgelöst, wenn Daten mit Hilfe einer Drag/Drop-Operation auf dem "
           "Steuerelement abgelegt werden, sofern die OLEDropMode-Eigenschaft auf 'Manuell' "
           "festgelegt ist.",
           kDragDropParams},
    Member{"OLEDragOver", MemberKind::Method, "", 8,
           "wird ausgelöst, wenn die Maus während einer Drag/Drop-Operation über das "
           "Steuerelement bewegt wird, sofern die zugehörige OLEDropMode-Eigenschaft auf "
           "'Manuell' festgelegt ist.",
           kDragOverParams},
    Member{"OLEGiveFeedback", MemberKind::Method, "", 9,
           "wird ausgelöst, wenn der Maus-Cursor geändert werden muß.", kGiveFeedbackParams},
    Member{"OLESetData", MemberKind::Method, "", 10,
           "wird ausgelöst, wenn das Ablageziel Daten anfordert, die dem Datenobjekt während "
           "des OLEDragStart-Ereignisses nicht zur Verfügung standen.",
           kSetDataParams},
    Member{"OLEStartDrag", MemberKind::Method, "", 11,
           "wird ausgelöst, wenn eine OLE-Drag/Drop-Operation entweder manuell oder "
           "automatisch eingeleitet wird.",
           kStartDragParams},
};

// Each event's identifier is the one the interface declares under its name.
constexpr bool EventIdsMatch() {
  for (const control::EventName& e : control::kEventNames) {
    bool found = false;
    for (const Member& m : kTavrinEvents) {
      if (m.name == e.name) found = m.dispId == static_cast<Long>(e.id);
    }
    if (!found) return false;
  }
  return control::kEventNames.size() == kTavrinEvents.size();
}
static_assert(EventIdsMatch(), "control::Event names the events of __Tavrin by their identifiers");

// The declaration of event `e` in __Tavrin.
constexpr const Member& DeclarationOf(control::Event e) {
  for (const Member& m : kTavrinEvents) {
    if (m.dispId == static_cast<Long>(e)) return m;
  }
  return kTavrinEvents[0];  // not reached: every event is declared (checked above)
}

}  // namespace movarix::typelib
