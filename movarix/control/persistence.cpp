// Tavrin's persistence: the saved properties of the property table, in one order for writing
// and reading, with their defaults and conversions.
#include "movarix/control/properties.h"
#include "movarix/control/tavrin.h"
#include "movarix/model/module.h"

namespace movarix {

namespace {
using errors::Procedure;
constexpr const errors::Module& kModule = model::kTavrinModule;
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
  for (const control::PropertyDescriptor* key : control::kSavedProperties) {
    p(line, [&] { key->set(*this, bag.ReadProperty(key->name, key->DefaultVariant())); });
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
  for (const control::PropertyDescriptor* key : control::kSavedProperties) {
    p(line, [&] { bag.WriteProperty(key->name, key->get(*this), key->DefaultVariant()); });
    line += 10;
  }
}

}  // namespace movarix
