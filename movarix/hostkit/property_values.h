// Property values as hosts pass them by name, converted one way for every host: a script
// engine's numbers, Booleans and text (the web element's attributes and properties), a C
// caller's integers (the Win32 interface), and the values they read back.
#pragma once

#include <optional>
#include <string_view>

#include "movarix/host/variant.h"

namespace movarix::hostkit {

// A script engine's number: a whole number within the 32-bit range is a Long, anything else
// (a fraction, a larger number, an infinity, not a number) a Double, which the property's
// conversion takes or refuses.
Variant FromScriptNumber(double value);

// A script engine's text: the name of an enumeration's member ("cBoth") is its value, other
// text stays text (a number in it is converted by the property).
Variant FromScriptText(std::string_view text);

// A script engine's number as an event argument of the type the event declares ("Integer",
// "Long", "Single"): nothing for a value the type cannot hold (not finite, out of range).
std::optional<Variant> ScriptNumberAs(double value, std::string_view type);

// The name of the member that the value of the enumeration property `property` is; nothing
// for a property of no enumeration or a value outside its members.
std::optional<std::string_view> MemberName(std::string_view property, const Variant& value);

// A value as a C caller's 32-bit integer; nothing when it has none (text that is no number, a
// number out of range).
std::optional<Long> ToCallerLong(const Variant& value);

}  // namespace movarix::hostkit
