#include "movarix/control/type_library.h"

#include <array>

namespace movarix::typelib {

namespace {

using K = MemberKind;

// _Tavrin, in slot order.
constexpr std::array kTavrinMembers = {
    Member{"About", K::Method, "", -552, "öffnet das Info-Fenster der Ombrel-Komponenten"},
    Member{"ColorStyle", K::Property, "cColorStyle", 0x68030020,
           "bestimmt das Farbschema des Objekts"},
    Member{"Enabled", K::Property, "Boolean", 0x6803001F, "bestimmt, ob ein Objekt aktiv ist"},
    Member{"LargeChange", K::Property, "Long", 0x6803001E,
           "bestimmt den Wert, um den sich Value bei einem Mausklick in das freie Feld ändert"},
    Member{"SmallChange", K::Property, "Long", 0x6803001D,
           "bestimmt den Wert, um den sich Value bei einem Mausklick auf eine Schaltfläche "
           "ändert"},
    Member{"Min", K::Property, "Long", 0x6803001C, "bestimmt den minimalsten Wert"},
    Member{"Max", K::Property, "Long", 0x6803001B, "bestimmt den maximalen Wert"},
    Member{"Orientation", K::Property, "cOrientation", 0x6803001A,
           "bestimmt das genaue Aussehen des Objekts"},
    Member{"TickFrequency", K::Property, "Long", 0x68030019,
           "bestimmt die Häufigkeit der angezeigten Trennlinien"},
    Member{"TickStyle", K::Property, "cTickStyle", 0x68030018,
           "bestimmt das Aussehen der Trennlinien"},
    Member{"Value", K::Property, "Long", 0x68030017, "bestimmt den aktuellen Wert"},
    Member{"BackColor", K::Property, "OLE_COLOR", 0x68030016, "bestimmt die Hintergrundfarbe"},
    Member{"ShowToolTip", K::Property, "Boolean", 0x68030015, ""},
    Member{"ShowFocusRect", K::Property, "Boolean", 0x68030014,
           "bestimmt, ob der Fokus visuell angezeigt wird"},
    Member{"SpecialEvents", K::Property, "SpEv", 0x68030013, "gibt eine Klase zurück"},
    Member{"OLEDropMode", K::Property, "Integer", 0x68030012,
           "gibt zurück oder legt fest, ob auf diesem Objekt ein OLE-Objekt abgelegt werden kann "
           "und ob dies automatisch erfolgt oder aus dem Programm heraus gesteuert wird"},
    Member{"TextPosition", K::Property, "cTextPosition", 0x68030011, ""},
    Member{"SelectRange", K::Property, "Boolean", 0x68030010, ""},
    Member{"SelStart", K::Property, "Long", 0x6803000F, ""},
    Member{"SelLength", K::Property, "Long", 0x6803000E, ""},
    Member{"RaiseValueChanged", K::Property, "cRaiseValueChanged", 0x68030021, ""},
    Member{"BackStyle", K::Property, "cBackStyle", 0x68030022, ""},
};

constexpr std::array kMouseParams = {Param{"Button", "Integer"}, Param{"Shift", "Integer"},
                                     Param{"X", "Single"}, Param{"y", "Single"}};
constexpr std::array kKeyParams = {Param{"Button", "Integer"}, Param{"Shift", "Integer"}};
constexpr std::array kCompleteDragParams = {Param{"Effect", "Long"}};
constexpr std::array kDragDropParams = {Param{"Data", "DataObject"}, Param{"Effect", "Long"},
                                        Param{"Button", "Integer"}, Param{"Shift", "Integer"},
                                        Param{"X", "Single"},       Param{"y", "Single"}};
constexpr std::array kDragOverParams = {Param{"Data", "DataObject"}, Param{"Effect", "Long"},
                                        Param{"Button", "Integer"}, Param{"Shift", "Integer"},
                                        Param{"X", "Single"},       Param{"y", "Single"},
                                        Param{"State", "Integer"}};
constexpr std::array kGiveFeedbackParams = {Param{"Effect", "Long"},
                                            Param{"DefaultCursors", "Boolean"}};
constexpr std::array kSetDataParams = {Param{"Data", "DataObject"},
                                       Param{"DataFormat", "Integer"}};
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

constexpr std::array kFileParam = {Param{"Filename", "String"}};
constexpr std::array kTextSaveParams = {Param{"Filename", "String"}, Param{"Text", "String"}};
constexpr std::array kListSaveParams = {
    Param{"List", "Variant"}, Param{"Filename", "String"},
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
constexpr std::array kTextPosition = {EnumMember{"cAboveLeft", 0},
                                      EnumMember{"cBelowRight", 1}};
constexpr std::array kRaiseValueChanged = {EnumMember{"cStaticValueChanged", 0},
                                           EnumMember{"cDynamicValueChanged", 1}};
constexpr std::array kBackStyle = {EnumMember{"cTransparent", 0},
                                   EnumMember{"cUndurchsichtig", 1}};
constexpr std::array kActiveXPTheme = {EnumMember{"styleBlue", 1}, EnumMember{"styleSilver", 2},
                                       EnumMember{"styleOlive", 3},
                                       EnumMember{"styleClassic", 4}};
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
