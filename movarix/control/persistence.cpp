// Tavrin's persistence: the twenty property keys, in one order for writing and reading, with
// their defaults and conversions.
#include <array>

#include "movarix/control/tavrin.h"
#include "movarix/render/geometry.h"

namespace movarix {

namespace {
using errors::Procedure;
constexpr const errors::Module& kModule = render::kTavrinModule;

struct Key {
  std::string_view name;
  Variant (*defaultValue)();
  Variant (*read)(Tavrin&);
  void (*assign)(Tavrin&, const Variant&);
};

Variant Int(Integer v) { return Variant::FromInteger(v); }

// A number key read from the bag: text must be a number, so the Boolean words "True" and
// "False", which only a Boolean key takes, are a type failure there.
const Variant& NumberOf(const Variant& v) {
  double number = 0;
  if (v.Type() == VarType::kString && !ParseNumber(v.AsString(), number)) {
    Raise(ErrorNumber::TypeMismatch);
  }
  return v;
}
Long BagLong(const Variant& v) {
  return NumberOf(v).ToLongValue();
}
Integer BagInteger(const Variant& v) {
  return NumberOf(v).ToIntegerValue();
}

// clang-format off
const std::array<Key, 20> kKeys = {{
  {"Enabled", [] { return Variant::FromBoolean(kTrue); },
   [](Tavrin& t) { return Variant::FromBoolean(t.Enabled()); },
   [](Tavrin& t, const Variant& v) { t.SetEnabled(v.ToBooleanValue()); }},
  {"LargeChange", [] { return Int(5); },
   [](Tavrin& t) { return Variant::FromLong(t.LargeChange()); },
   [](Tavrin& t, const Variant& v) { t.SetLargeChange(BagLong(v)); }},
  {"SmallChange", [] { return Int(1); },
   [](Tavrin& t) { return Variant::FromLong(t.SmallChange()); },
   [](Tavrin& t, const Variant& v) { t.SetSmallChange(BagLong(v)); }},
  {"Min", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.Min()); },
   [](Tavrin& t, const Variant& v) { t.SetMin(BagLong(v)); }},
  {"Max", [] { return Int(10); },
   [](Tavrin& t) { return Variant::FromLong(t.Max()); },
   [](Tavrin& t, const Variant& v) { t.SetMax(BagLong(v)); }},
  {"Orientation", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.Orientation()); },
   [](Tavrin& t, const Variant& v) { t.SetOrientation(BagLong(v)); }},
  {"TickFrequency", [] { return Int(1); },
   [](Tavrin& t) { return Variant::FromLong(t.TickFrequency()); },
   [](Tavrin& t, const Variant& v) { t.SetTickFrequency(BagLong(v)); }},
  {"TickStyle", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.TickStyle()); },
   [](Tavrin& t, const Variant& v) { t.SetTickStyle(BagLong(v)); }},
  {"Value", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.Value()); },
   [](Tavrin& t, const Variant& v) { t.SetValue(BagLong(v)); }},
  {"BackColor", [] { return Variant::FromLong(static_cast<Long>(kSysButtonFace)); },
   [](Tavrin& t) { return Variant::FromLong(static_cast<Long>(t.BackColor())); },
   [](Tavrin& t, const Variant& v) { t.SetBackColor(static_cast<OleColor>(BagLong(v))); }},
  {"ColorStyle", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.ColorStyle()); },
   [](Tavrin& t, const Variant& v) { t.SetColorStyle(BagLong(v)); }},
  {"ShowToolTip", [] { return Variant::FromBoolean(kTrue); },
   [](Tavrin& t) { return Variant::FromBoolean(t.ShowToolTip()); },
   [](Tavrin& t, const Variant& v) { t.SetShowToolTip(v.ToBooleanValue()); }},
  {"ShowFocusRect", [] { return Variant::FromBoolean(kFalse); },
   [](Tavrin& t) { return Variant::FromBoolean(t.ShowFocusRect()); },
   [](Tavrin& t, const Variant& v) { t.SetShowFocusRect(v.ToBooleanValue()); }},
  {"OLEDropMode", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromInteger(t.OLEDropMode()); },
   [](Tavrin& t, const Variant& v) { t.SetOLEDropMode(BagInteger(v)); }},
  {"TextPosition", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.TextPosition()); },
   [](Tavrin& t, const Variant& v) { t.SetTextPosition(BagLong(v)); }},
  {"SelectRange", [] { return Variant::FromBoolean(kFalse); },
   [](Tavrin& t) { return Variant::FromBoolean(t.SelectRange()); },
   [](Tavrin& t, const Variant& v) { t.SetSelectRange(v.ToBooleanValue()); }},
  {"SelStart", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.SelStart()); },
   [](Tavrin& t, const Variant& v) { t.SetSelStart(BagLong(v)); }},
  {"SelLength", [] { return Int(0); },
   [](Tavrin& t) { return Variant::FromLong(t.SelLength()); },
   [](Tavrin& t, const Variant& v) { t.SetSelLength(BagLong(v)); }},
  {"RaiseValueChanged", [] { return Int(1); },
   [](Tavrin& t) { return Variant::FromLong(t.RaiseValueChanged()); },
   [](Tavrin& t, const Variant& v) { t.SetRaiseValueChanged(BagLong(v)); }},
  {"BackStyle", [] { return Int(1); },
   [](Tavrin& t) { return Variant::FromLong(t.BackStyle()); },
   [](Tavrin& t, const Variant& v) { t.SetBackStyle(BagLong(v)); }},
}};
// clang-format on

// The line of the first closing step: after the line of every key.
constexpr Long kClosingLine = 20 + 10 * static_cast<Long>(std::tuple_size_v<decltype(kKeys)>);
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
  std::size_t read = 0;
  for (const Key& key : kKeys) {
    if (!p(line, [&] { key.assign(*this, bag.ReadProperty(key.name, key.defaultValue())); })) {
      break;
    }
    ++read;
    line += 10;
  }
  if (p.Ended()) {
    // A reported key ends the reading. The control still becomes a working one: the keys
    // from the failing one on take their defaults, and the closing steps run.
    AssignDefaultsFrom(read);
    Procedure closing(kModule, "UserControl_ReadProperties", calls_);
    FinishReading(closing, kClosingLine);
    return;
  }
  FinishReading(p, line);
}

// The closing steps of reading: drawing on, ValueChanged live, one draw, the thumb placed.
void Tavrin::FinishReading(errors::Procedure& p, Long line) {
  p(line, [&] { state_.SuppressDraw = kFalse; });
  p(line + 10, [&] { state_.LiveValueChanged = kTrue; });
  p(line + 20, [&] { DrawSlider(); });
  p(line + 30, [&] { SetSliderPos(); });
}

// The keys' defaults through their setters, from key `first` to the last.
void Tavrin::AssignDefaultsFrom(std::size_t first) {
  Procedure p(kModule, "UserControl_ReadProperties", calls_, Procedure::Rule::Tolerant);
  for (std::size_t i = first; i < kKeys.size(); ++i) {
    p(20 + 10 * static_cast<Long>(i), [&] { kKeys[i].assign(*this, kKeys[i].defaultValue()); });
  }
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
