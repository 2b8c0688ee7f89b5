#include "movarix/control/type_library.h"

#include <array>

#include "movarix/control/event_interface.h"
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
