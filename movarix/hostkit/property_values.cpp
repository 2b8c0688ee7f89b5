/*
 * Picks a Variant's type from a script value itself or from a type name the caller gives, and
 * reads Variants back as a 32-bit integer or an enumeration member's name. A RuntimeError from the
 * numeric conversions that can fail is caught here and becomes an empty optional.
 */
#include "movarix/hostkit/property_values.h"

#include <cmath>
#include <string>

#include "movarix/control/type_library.h"
#include "movarix/host/runtime_error.h"

namespace movarix::hostkit {

Variant FromScriptNumber(double value) {
  // NaN fails the equality and an infinity the range test, so the cast sees only values a Long can
  // hold: 3.0 becomes Long 3, while 2.5 and 2147483648.0 stay Double.
  if (value == std::floor(value) && value >= -2147483648.0 && value <= 2147483647.0) {
    return Variant::FromLong(static_cast<Long>(value));
  }
  return Variant::FromDouble(value);
}

Variant FromScriptText(std::string_view text) {
  if (const typelib::EnumMember* m = typelib::FindEnumMember(text)) {
    return Variant::FromLong(m->value);
  }
  return Variant::FromString(std::string(text));
}

std::optional<Variant> ScriptNumberAs(double value, std::string_view type) {
  if (!std::isfinite(value)) return std::nullopt;
  try {
    if (type == "Integer") return Variant::FromInteger(Variant::FromDouble(value).ToIntegerValue());
    if (type == "Long") return Variant::FromLong(Variant::FromDouble(value).ToLongValue());
    if (type == "Single") return Variant::FromSingle(Variant::FromDouble(value).ToSingleValue());
  } catch (const RuntimeError&) {
  }
  // Reached after a conversion threw, and also for a type name other than the three above.
  return std::nullopt;
}

std::optional<std::string_view> MemberName(std::string_view property, const Variant& value) {
  const typelib::Member* m = typelib::FindMember(typelib::TavrinInterface(), property);
  if (m == nullptr || !value.IsNumeric()) return std::nullopt;
  const typelib::Enumeration* e = typelib::FindEnumeration(m->type);
  if (e == nullptr) return std::nullopt;
  const std::optional<Long> n = ToCallerLong(value);
  if (!n) return std::nullopt;
  for (const typelib::EnumMember& member : e->members) {
    if (member.value == *n) return member.name;
  }
  return std::nullopt;
}

std::optional<Long> ToCallerLong(const Variant& value) {
  try {
    return value.ToLongValue();
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

}  // namespace movarix::hostkit
