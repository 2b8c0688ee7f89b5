// Tavrin's properties by name, as an automation client reaches them: the value is converted to
// the property's type from the type library before its setter runs.
#pragma once

#include <optional>
#include <string_view>

#include "movarix/control/tavrin.h"

namespace movarix::control {

enum class AssignResult { kDone, kUnknownProperty, kReadOnly, kBadValue };

// Assigns `value` to the property `name` through its setter. A value that does not convert to
// the property's type (not a number, out of its range) is kBadValue and changes nothing.
AssignResult SetProperty(Tavrin& slider, std::string_view name, const Variant& value);
// The property's value through its getter, typed as the type library declares it; nothing for
// an unknown name.
std::optional<Variant> GetProperty(Tavrin& slider, std::string_view name);

}  // namespace movarix::control
