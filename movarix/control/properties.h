// The properties of _Tavrin written once: for each its name, type, dispatch identifier, help
// string, default, place in a saved control, getter and setter. The type library, the
// properties by name, persistence and the hosts' property lists read this table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "movarix/control/tavrin.h"

namespace movarix::control {

// How a property's value travels as a Variant.
enum class PropertyKind { kLong, kBoolean, kInteger, kColor, kObject };

struct PropertyDescriptor {
  std::string_view name;
  std::string_view type;  // as the type library names it: "Long", "cOrientation", "OLE_COLOR"
  PropertyKind kind;
  Long dispId;
  std::string_view help;    // "" when the property has none
  Long defaultValue;        // the value a new control reads (kBoolean: kTrue or kFalse)
  int saveOrder;            // the key's place in a saved control; -1 when it is not saved
  Variant (*get)(Tavrin&);  // nullptr when it cannot be read by name
  void (*set)(Tavrin&, const Variant&);  // nullptr when it is read-only; converts the value

  // The default as a saved control holds it.
  Variant DefaultVariant() const {
    switch (kind) {
      case PropertyKind::kBoolean: return Variant::FromBoolean(static_cast<Boolean>(defaultValue));
      case PropertyKind::kColor: return Variant::FromLong(defaultValue);
      default: return Variant::FromInteger(static_cast<Integer>(defaultValue));
    }
  }
};

// clang-format off
#define MOVARIX_LONG(N) \
  [](Tavrin& t) { return Variant::FromLong(t.N()); }, \
  [](Tavrin& t, const Variant& v) { t.Set##N(v.ToLongValue()); }
#define MOVARIX_BOOLEAN(N) \
  [](Tavrin& t) { return Variant::FromBoolean(t.N()); }, \
  [](Tavrin& t, const Variant& v) { t.Set##N(v.ToBooleanValue()); }

// _Tavrin's properties in slot order.
inline constexpr std::array<PropertyDescriptor, 21> kTavrinProperties = {{
  {"ColorStyle", "cColorStyle", PropertyKind::kLong, 0x68030020,
   "bestimmt das Farbschema des Objekts", cXPBlue, 10, MOVARIX_LONG(ColorStyle)},
  {"Enabled", "Boolean", PropertyKind::kBoolean, 0x6803001F,
   "bestimmt, ob ein Objekt aktiv ist", kTrue, 0, MOVARIX_BOOLEAN(Enabled)},
  {"LargeChange", "Long", PropertyKind::kLong, 0x6803001E,
   "bestimmt den Wert, um den sich Value bei einem Mausklick in das freie Feld ändert", 5, 1,
   MOVARIX_LONG(LargeChange)},
  {"SmallChange", "Long", PropertyKind::kLong, 0x6803001D,
   "bestimmt den Wert, um den sich Value bei einem Mausklick auf eine Schaltfläche ändert", 1, 2,
   MOVARIX_LONG(SmallChange)},
  {"Min", "Long", PropertyKind::kLong, 0x6803001C, "bestimmt den minimalsten Wert", 0, 3,
   MOVARIX_LONG(Min)},
  {"Max", "Long", PropertyKind::kLong, 0x6803001B, "bestimmt den maximalen Wert", 10, 4,
   MOVARIX_LONG(Max)},
  {"Orientation", "cOrientation", PropertyKind::kLong, 0x6803001A,
   "bestimmt das genaue Aussehen des Objekts", cHorizontal, 5, MOVARIX_LONG(Orientation)},
  {"TickFrequency", "Long", PropertyKind::kLong, 0x68030019,
   "bestimmt die Häufigkeit der angezeigten Trennlinien", 1, 6, MOVARIX_LONG(TickFrequency)},
  {"TickStyle", "cTickStyle", PropertyKind::kLong, 0x68030018,
   "bestimmt das Aussehen der Trennlinien", cBottomRight, 7, MOVARIX_LONG(TickStyle)},
  {"Value", "Long", PropertyKind::kLong, 0x68030017, "bestimmt den aktuellen Wert", 0, 8,
   MOVARIX_LONG(Value)},
  {"BackColor", "OLE_COLOR", PropertyKind::kColor, 0x68030016, "bestimmt die Hintergrundfarbe",
   static_cast<Long>(kSysButtonFace), 9,
   [](Tavrin& t) { return Variant::FromLong(static_cast<Long>(t.BackColor())); },
   [](Tavrin& t, const Variant& v) { t.SetBackColor(static_cast<OleColor>(v.ToLongValue())); }},
  {"ShowToolTip", "Boolean", PropertyKind::kBoolean, 0x68030015, "", kTrue, 11,
   MOVARIX_BOOLEAN(ShowToolTip)},
  {"ShowFocusRect", "Boolean", PropertyKind::kBoolean, 0x68030014,
   "bestimmt, ob der Fokus visuell angezeigt wird", kFalse, 12, MOVARIX_BOOLEAN(ShowFocusRect)},
  {"SpecialEvents", "SpEv", PropertyKind::kObject, 0x68030013, "gibt eine Klase zurück", 0, -1,
   nullptr, nullptr},
  {"OLEDropMode", "Integer", PropertyKind::kInteger, 0x68030012,
   "gibt zurück oder legt fest, ob auf diesem Objekt ein OLE-Objekt abgelegt werden kann und ob "
   "dies automatisch erfolgt oder aus dem Programm heraus gesteuert wird", 0, 13,
   [](Tavrin& t) { return Variant::FromInteger(t.OLEDropMode()); },
   [](Tavrin& t, const Variant& v) { t.SetOLEDropMode(v.ToIntegerValue()); }},
  {"TextPosition", "cTextPosition", PropertyKind::kLong, 0x68030011, "", cAboveLeft, 14,
   MOVARIX_LONG(TextPosition)},
  {"SelectRange", "Boolean", PropertyKind::kBoolean, 0x68030010, "", kFalse, 15,
   MOVARIX_BOOLEAN(SelectRange)},
  {"SelStart", "Long", PropertyKind::kLong, 0x6803000F, "", 0, 16, MOVARIX_LONG(SelStart)},
  {"SelLength", "Long", PropertyKind::kLong, 0x6803000E, "", 0, 17, MOVARIX_LONG(SelLength)},
  {"RaiseValueChanged", "cRaiseValueChanged", PropertyKind::kLong, 0x68030021, "",
   cDynamicValueChanged, 18, MOVARIX_LONG(RaiseValueChanged)},
  {"BackStyle", "cBackStyle", PropertyKind::kLong, 0x68030022, "", cUndurchsichtig, 19,
   MOVARIX_LONG(BackStyle)},
}};
#undef MOVARIX_LONG
#undef MOVARIX_BOOLEAN
// clang-format on

// The index of the property named `name` in kTavrinProperties, or its size for none.
constexpr std::size_t PropertyIndex(std::string_view name) {
  std::size_t i = 0;
  while (i < kTavrinProperties.size() && kTavrinProperties[i].name != name) ++i;
  return i;
}

// The property named `name`, or nullptr.
inline const PropertyDescriptor* FindProperty(std::string_view name) {
  const std::size_t i = PropertyIndex(name);
  return i < kTavrinProperties.size() ? &kTavrinProperties[i] : nullptr;
}

inline constexpr std::size_t kSavedPropertyCount = 20;

// The saved properties in the order a control writes and reads them.
inline constexpr std::array<const PropertyDescriptor*, kSavedPropertyCount> kSavedProperties = [] {
  std::array<const PropertyDescriptor*, kSavedPropertyCount> order{};
  for (const PropertyDescriptor& d : kTavrinProperties) {
    if (d.saveOrder >= 0) order[static_cast<std::size_t>(d.saveOrder)] = &d;
  }
  return order;
}();

// Each place from 0 to kSavedPropertyCount - 1 belongs to exactly one property.
static_assert(
    [] {
      std::array<int, kSavedPropertyCount> owners{};
      for (const PropertyDescriptor& d : kTavrinProperties) {
        if (d.saveOrder < -1 || d.saveOrder >= static_cast<int>(kSavedPropertyCount)) return false;
        if (d.saveOrder >= 0) ++owners[static_cast<std::size_t>(d.saveOrder)];
      }
      for (int n : owners) {
        if (n != 1) return false;
      }
      return true;
    }(),
    "every saved property has a place of its own");

}  // namespace movarix::control
