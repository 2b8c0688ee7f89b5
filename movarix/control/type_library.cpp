#include "movarix/control/type_library.h"

#include <array>

#include "movarix/control/events.h"
#include "movarix/control/properties.h"

namespace movarix::typelib {

namespace {

using K = MemberKind;

// _Tavrin, in slot order: About, then the properties of the property table.
constexpr std::array<Member, control::kTavrinProperties.size() + 1> kTavrinMembers = [] {
  std::array<Member, control::kTavrinProperties.size() + 1> members{};
  members[0] =
      Member{"About", K::Method, "", -552, "öffnet das Info-Fenster der Ombrel-Komponenten"};
  std::size_t i = 1;
  for (const control::PropertyDescriptor& d : control::kTavrinProperties) {
    members[i++] = Member{d.name, K::Property, d.type, d.dispId, d.help};
  }
  return members;
}();

constexpr std::array kMouseParams = {Param{"Button", "Integer"}, Param{"Shift", "Integer"},
                                     Param{"X", "Single"}, Param{"y", "Single"}};
constexpr std::array kKeyParams = {Param{"Button", "Integer"}, Param{"Shift", "Integer"}};
constexpr std::array kCompleteDragParams = {Param{"Effect", "Long"}};
constexpr std::array kDragDropParams = {Param{"Data", "DataObject"}, Param{"Effect", "Long"},
                                        Param{"Button", "Integer"},  Param{"Shift", "Integer"},
                                        Param{"X", "Single"},        Param{"y", "Single"}};
constexpr std::array kDragOverParams = {Param{"Data", "DataObject"}, Param{"Effect", "Long"},
                                        Param{"Button", "Integer"},  Param{"Shift", "Integer"},
                                        Param{"X", "Single"},        Param{"y", "Single"},
                                        Param{"State", "Integer"}};
constexpr std::array kGiveFeedbackParams = {Param{"Effect", "Long"},
                                            Param{"DefaultCursors", "Boolean"}};
constexpr std::array kSetDataParams = {Param{"Data", "DataObject"}, Param{"DataFormat", "Integer"}};
constexpr std::array kStartDragParams = {Param{"Data", "DataObject"},
                                         Param{"AllowedEffects", "Long"}};

// __Tavrin, in the order of the interface.
constexpr std::array kTavrinEvents = {
    Member{"Click", K::Method, "", 1, "wird ausgelöst, wenn auf das Objekt geklickt wird"},
    Member{"MouseUp", K::Method, "", 2, "wird ausgelöst, wenn die Maustaste losgelasen wird",
           kMouseParams},
    Member{"MouseMove", K::Method, "", 3,
           "wird ausgelöst, wenn sich die Maus über dem Objekt bewegt", kMouseParams},
    Member{"MouseDown", K::Method, "", 4, "wird ausgelöst, wenn die Maustaste gedrückt wird",
           kMouseParams},
    Member{"KeyDown", K::Method, "", 12, "", kKeyParams},
    Member{"KeyUp", K::Method, "", 13, "", kKeyParams},
    Member{"ValueChanged", K::Method, "", 5, "wird ausgelöst, wenn ein Wert geändert wird"},
    Member{"OLECompleteDrag", K::Method, "", 6,
           "wird ausgelöst, nachdem eine manuelle oder automatische Drag/Drop-Operation "
           "abgeschlossen oder abgebrochen wurde.",
           kCompleteDragParams},
    Member{"OLEDragDrop", K::Method, "", 7,
           "wird ausgelöst, wenn Daten mit Hilfe einer Drag/Drop-Operation auf dem "
           "Steuerelement abgelegt werden, sofern die OLEDropMode-Eigenschaft auf 'Manuell' "
           "festgelegt ist.",
           kDragDropParams},
    Member{"OLEDragOver", K::Method, "", 8,
           "wird ausgelöst, wenn die Maus während einer Drag/Drop-Operation über das "
           "Steuerelement bewegt wird, sofern die zugehörige OLEDropMode-Eigenschaft auf "
           "'Manuell' festgelegt ist.",
           kDragOverParams},
    Member{"OLEGiveFeedback", K::Method, "", 9,
           "wird ausgelöst, wenn der Maus-Cursor geändert werden muß.", kGiveFeedbackParams},
    Member{"OLESetData", K::Method, "", 10,
           "wird ausgelöst, wenn das Ablageziel Daten anfordert, die dem Datenobjekt während "
           "des OLEDragStart-Ereignisses nicht zur Verfügung standen.",
           kSetDataParams},
    Member{"OLEStartDrag", K::Method, "", 11,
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

constexpr std::array kFileParam = {Param{"Filename", "String"}};
constexpr std::array kTextSaveParams = {Param{"Filename", "String"}, Param{"Text", "String"}};
constexpr std::array kListSaveParams = {Param{"List", "Variant"}, Param{"Filename", "String"},
                                        Param{"TextBeforeListText", "String", true, true},
                                        Param{"TextAfterListText", "String", true, true}};
constexpr std::array kListReadParams = {Param{"List", "Variant"}, Param{"Filename", "String"}};
constexpr std::array kFileExistsParams = {Param{"sFile", "String"}};

// _SpEv, in slot order; no member has a help string.
constexpr std::array kSpEvMembers = {
    Member{"TextRead", K::Function, "String", 0x60030001, "", kFileParam},
    Member{"TextSave", K::Method, "", 0x60030002, "", kTextSaveParams},
    Member{"PlayMusic", K::Method, "", 0x60030003, "", kFileParam},
    Member{"ListSave", K::Method, "", 0x60030004, "", kListSaveParams},
    Member{"ListRead", K::Method, "", 0x60030005, "", kListReadParams},
    Member{"FileExists", K::Function, "Boolean", 0x60030006, "", kFileExistsParams},
    Member{"ActiveXPTheme", K::Function, "cActiveXPTheme", 0x60030007, ""},
    Member{"MouseButtonPressed", K::Function, "cMouseButton", 0x60030009, ""},
};

constexpr std::array kErrorMembers = {
    Member{"SilentError", K::Property, "Boolean", 0x68030000, ""},
};

constexpr Interface kTavrinInterface{"_Tavrin", false, kTavrinMembers};
constexpr Interface kTavrinEventInterface{"__Tavrin", true, kTavrinEvents};
constexpr Interface kSpEvInterface{"_SpEv", false, kSpEvMembers};
constexpr Interface kErrorInterface{"_Error", false, kErrorMembers};

constexpr std::array kClasses = {
    Class{"Tavrin", &kTavrinInterface, &kTavrinEventInterface, true, false},
    Class{"SpEv", &kSpEvInterface, nullptr, false, true},
    Class{"Error", &kErrorInterface, nullptr, false, true},
};

constexpr std::array kOrientation = {EnumMember{"cHorizontal", 0}, EnumMember{"cVertical", 1}};
constexpr std::array kTickStyle = {EnumMember{"cBottomRight", 0}, EnumMember{"cTopLeft", 1},
                                   EnumMember{"cBoth", 2}, EnumMember{"cNoTicks", 3}};
constexpr std::array kColorStyle = {EnumMember{"cXPBlue", 0}, EnumMember{"cXPSilver", 1},
                                    EnumMember{"cXPOlive", 2}};
constexpr std::array kTextPosition = {EnumMember{"cAboveLeft", 0}, EnumMember{"cBelowRight", 1}};
constexpr std::array kRaiseValueChanged = {EnumMember{"cStaticValueChanged", 0},
                                           EnumMember{"cDynamicValueChanged", 1}};
constexpr std::array kBackStyle = {EnumMember{"cTransparent", 0}, EnumMember{"cUndurchsichtig", 1}};
constexpr std::array kActiveXPTheme = {EnumMember{"styleBlue", 1}, EnumMember{"styleSilver", 2},
                                       EnumMember{"styleOlive", 3}, EnumMember{"styleClassic", 4}};
constexpr std::array kMouseButton = {EnumMember{"mouseNone", 0}, EnumMember{"mouseLeft", 1},
                                     EnumMember{"mouseRight", 2}, EnumMember{"mouseMiddle", 3}};

constexpr std::array kEnumerations = {
    Enumeration{"cOrientation", kOrientation},
    Enumeration{"cTickStyle", kTickStyle},
    Enumeration{"cColorStyle", kColorStyle},
    Enumeration{"cTextPosition", kTextPosition},
    Enumeration{"cRaiseValueChanged", kRaiseValueChanged},
    Enumeration{"cBackStyle", kBackStyle},
    Enumeration{"cActiveXPTheme", kActiveXPTheme},
    Enumeration{"cMouseButton", kMouseButton},
};

constexpr Library kLibrary{"Movarix", kClasses, kEnumerations};

}  // namespace

const Library& TypeLibrary() { return kLibrary; }
const Interface& TavrinInterface() { return kTavrinInterface; }
const Interface& TavrinEvents() { return kTavrinEventInterface; }
const Interface& SpEvInterface() { return kSpEvInterface; }
const Interface& ErrorInterface() { return kErrorInterface; }

const Member* FindMember(const Interface& iface, std::string_view name) {
  for (const Member& m : iface.members) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

const Member* FindMember(const Interface& iface, Long dispId) {
  for (const Member& m : iface.members) {
    if (m.dispId == dispId) return &m;
  }
  return nullptr;
}

const Enumeration* FindEnumeration(std::string_view name) {
  for (const Enumeration& e : kEnumerations) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

const EnumMember* FindEnumMember(std::string_view name) {
  for (const Enumeration& e : kEnumerations) {
    for (const EnumMember& m : e.members) {
      if (m.name == name) return &m;
    }
  }
  return nullptr;
}

}  // namespace movarix::typelib
