// Tavrin's persistence: the saved properties of the property table, in one order for writing
// and reading, with their defaults and conversions.
#include "movarix/control/properties.h"
#include "movarix/control/tavrin.h"
#include "movarix/model/module.h"

namespace movarix {

namespace {
using errors::Procedure;
constexpr const errors::Module& kModule = model::kTavrinModule;

// The line of the first closing step: after the line of every key.
constexpr Long kClosingLine = 20 + 10 * static_cast<Long>(control::kSavedProperties.size());

// A key's value as read from a bag. Text under a number key must be a number, so the Boolean
// words "True" and "False", which only a Boolean key takes, are a type failure there.
const Variant& BagValue(const control::PropertyDescriptor& key, const Variant& v) {
  double number = 0;
  if (key.kind != control::PropertyKind::kBoolean && v.Type() == VarType::kString &&
      !ParseNumber(v.AsString(), number)) {
    Raise(ErrorNumber::TypeMismatch);
  }
  return v;
}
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
  for (const control::PropertyDescriptor* key : control::kSavedProperties) {
    if (!p(line, [&] {
          key->set(*this, BagValue(*key, bag.ReadProperty(key->name, key->DefaultVariant())));
        })) {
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
  for (std::size_t i = first; i < control::kSavedProperties.size(); ++i) {
    const control::PropertyDescriptor& key = *control::kSavedProperties[i];
    p(20 + 10 * static_cast<Long>(i), [&] { key.set(*this, key.DefaultVariant()); });
  }
}

void Tavrin::UserControl_WriteProperties(host::PropertyBag& bag) {
  Procedure p(kModule, "UserControl_WriteProperties", calls_);
  Long line = 10;
  for (const control::PropertyDescriptor* key : control::kSavedProperties) {
    p(line, [&] { bag.WriteProperty(key->name, key->get(*this), key->DefaultVariant()); });
    line += 10;
  }
}

}  // namespace movarix
