// Tavrin's persistence: the twenty property keys, in one order for writing and reading, with
// their defaults and conversions.
#include <array>

#include "movarix/control/tavrin.h"
#include "movarix/model/module.h"

namespace movarix {

namespace {
using errors::Procedure;
constexpr const errors::Module& kModule = model::kTavrinModule;

struct Key {
  std::string_view name;
  Variant (*defaultValue)();
  Variant (*read)(Tavrin&);
  void (*assign)(Tavrin&, const Variant&);
};

Variant Int(Integer v) { return Variant::FromInteger(v); }

// clang-format off
const std::array<Key, 20> kKeys = {{
  {"Enabled", [] { return Variant::FromBoolean(kTrue); },
   [](Tavrin& t) { return Variant::FromBoolean(t.Enabled()); },
   [](Tavrin& t, const Variant& v) { t.SetEnabled(v.ToBooleanValue()); }},
  {"LargeChange", [] { return Int(5); },
   [](Tavrin& t) { return Variant::FromLong(t.LargeChange()); },
   [](Tavrin& t, const Variant& v) { t.SetLargeChange(v.ToLongValue()); }},
  {"SmallChange", [] { return Int(1); },
   [](Tavrin& t) { return Variant::FromLong(t.SmallChange()); },
   [](Tavrin& t, const Variant& v) { t.SetSmallChange(v.ToLongValue()); }},
  {"Min", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.Min()); },
   [](Tavrin& t, const Variant& v) { t.SetMin(v.ToLongValue()); }},
  {"Max", [] { return Int(10); },
   [](Tavrin& t) { return Variant::FromLong(t.Max()); },
   [](Tavrin& t, const Variant& v) { t.SetMax(v.ToLongValue()); }},
  {"Orientation", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.Orientation()); },
   [](Tavrin& t, const Variant& v) { t.SetOrientation(v.ToLongValue()); }},
  {"TickFrequency", [] { return Int(1); },
   [](Tavrin& t) { return Variant::FromLong(t.TickFrequency()); },
   [](Tavrin& t, const Variant& v) { t.SetTickFrequency(v.ToLongValue()); }},
  {"TickStyle", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.TickStyle()); },
   [](Tavrin& t, const Variant& v) { t.SetTickStyle(v.ToLongValue()); }},
  {"Value", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.Value()); },
   [](Tavrin& t, const Variant& v) { t.SetValue(v.ToLongValue()); }},
  {"BackColor", [] { return Variant::FromLong(static_cast<Long>(kSysButtonFace)); },
   [](Tavrin& t) { return Variant::FromLong(static_cast<Long>(t.BackColor())); },
   [](Tavrin& t, const Variant& v) { t.SetBackColor(static_cast<OleColor>(v.ToLongValue())); }},
  {"ColorStyle", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.ColorStyle()); },
   [](Tavrin& t, const Variant& v) { t.SetColorStyle(v.ToLongValue()); }},
  {"ShowToolTip", [] { return Variant::FromBoolean(kTrue); },
   [](Tavrin& t) { return Variant::FromBoolean(t.ShowToolTip()); },
   [](Tavrin& t, const Variant& v) { t.SetShowToolTip(v.ToBooleanValue()); }},
  {"ShowFocusRect", [] { return Variant::FromBoolean(kFalse); },
   [](Tavrin& t) { return Variant::FromBoolean(t.ShowFocusRect()); },
   [](Tavrin& t, const Variant& v) { t.SetShowFocusRect(v.ToBooleanValue()); }},
  {"OLEDropMode", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromInteger(t.OLEDropMode()); },
   [](Tavrin& t, const Variant& v) { t.SetOLEDropMode(v.ToIntegerValue()); }},
  {"TextPosition", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.TextPosition()); },
   [](Tavrin& t, const Variant& v) { t.SetTextPosition(v.ToLongValue()); }},
  {"SelectRange", [] { return Variant::FromBoolean(kFalse); },
   [](Tavrin& t) { return Variant::FromBoolean(t.SelectRange()); },
   [](Tavrin& t, const Variant& v) { t.SetSelectRange(v.ToBooleanValue()); }},
  {"SelStart", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.SelStart()); },
   [](Tavrin& t, const Variant& v) { t.SetSelStart(v.ToLongValue()); }},
  {"SelLength", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.SelLength()); },
   [](Tavrin& t, const Variant& v) { t.SetSelLength(v.ToLongValue()); }},
  {"RaiseValueChanged", [] { return Int(1); },
   [](Tavrin& t) { return Variant::FromLong(t.RaiseValueChanged()); },
   [](Tavrin& t, const Variant& v) { t.SetRaiseValueChanged(v.ToLongValue()); }},
  {"BackStyle", [] { return Int(1); },
   [](Tavrin& t) { return Variant::FromLong(t.BackStyle()); },
   [](Tavrin& t, const Variant& v) { t.SetBackStyle(v.ToLongValue()); }},
}};
// clang-format on
}  // namespace

void Tavrin::UserControl_InitProperties() {
  Procedure p(kModule, "UserControl_InitProperties", calls_);
  p(10, [&] {
    host::MemoryPropertyBag bag;
    UserControl_ReadProperties(bag);
  });
}

void Tavrin::UserControl_ReadProperties(host::PropertyBag& bag) {
  Procedure p(kModule, "UserControl_ReadProperties", calls_);
  p(10, [&] { state_.SuppressDraw = kTrue; });
  Long line = 20;
  for (const Key& key : kKeys) {
    p(line, [&] { key.assign(*this, bag.ReadProperty(key.name, key.defaultValue())); });
    line += 10;
  }
  p(line, [&] { state_.SuppressDraw = kFalse; });
  p(line + 10, [&] { state_.LiveValueChanged = kTrue; });
  p(line + 20, [&] { DrawSlider(); });
  p(line + 30, [&] { SetSliderPos(); });
}

void Tavrin::UserControl_WriteProperties(host::PropertyBag& bag) {
  Procedure p(kModule, "UserControl_WriteProperties", calls_);
  Long line = 10;
  for (const Key& key : kKeys) {
    p(line, [&] { bag.WriteProperty(key.name, key.read(*this), key.defaultValue()); });
    line += 10;
  }
}

}  // namespace movarix
