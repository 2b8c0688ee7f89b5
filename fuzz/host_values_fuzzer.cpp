// Bytes as the values the web element and the Win32 interface hand a slider by property name,
// through the conversion code those hosts call (movarix/hostkit/property_values.h) and the
// assignment by name they end in, natively on the headless host: script numbers (any double:
// fractions, huge ones, infinities, NaN), Booleans, text (members' names, numbers, anything),
// a C caller's integers and text, event arguments written back; read back as the hosts read
// them. Checked: a whole script number in the 32-bit range is that Long, a member's name is
// its value, a value read back as a member's name is that member.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "movarix/control/dispatch.h"
#include "movarix/control/properties.h"
#include "movarix/control/type_library.h"
#include "movarix/hostkit/property_values.h"
#include "slider_fixture.h"

namespace {

using movarix::fuzz::Bytes;

using movarix::fuzz::Broken;

double Number(Bytes& in) {
  switch (in.U8() % 6) {
    case 0: return static_cast<double>(static_cast<std::int8_t>(in.U8()));
    case 1: return static_cast<double>(static_cast<std::int32_t>(in.U64()));
    case 2: return static_cast<double>(static_cast<std::int32_t>(in.U64())) / 8;
    case 3: return std::ldexp(1.0, in.U8() % 80) * (in.U8() % 2 == 0 ? 1 : -1);
    case 4: {
      static constexpr double kOdd[] = {std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::quiet_NaN(),
                                        2147483647.5,
                                        -2147483648.0,
                                        -2147483649.0,
                                        4294967296.0,
                                        1e300,
                                        -0.0};
      return kOdd[in.U8() % 9];
    }
    default: {
      const std::uint64_t bits = in.U64();
      double d = 0;
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
  }
}

// A property's name: one of the interface's, or text.
std::string Name(Bytes& in) {
  const auto& saved = movarix::control::kSavedProperties;
  const std::uint8_t pick = in.U8();
  if (pick < 240) return std::string(saved[pick % saved.size()]->name);
  return in.Text(12);
}

std::string Text(Bytes& in) {
  const std::uint8_t pick = in.U8() % 4;
  if (pick == 0) {
    for (const movarix::typelib::Enumeration& e : movarix::typelib::TypeLibrary().enumerations) {
      if (!e.members.empty() && in.U8() % 2 == 0) {
        return std::string(e.members[in.U8() % e.members.size()].name);
      }
    }
    return "cBoth";
  }
  if (pick == 1) return std::to_string(static_cast<std::int32_t>(in.U64()));
  return in.Text(16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace movarix;
  Bytes in{data, size};
  fuzz::SliderFixture fixture;
  Tavrin& slider = fixture.Slider();
  for (int step = 0; step < 48 && in.More(); ++step) {
    const std::string name = Name(in);
    Variant value;
    switch (in.U8() % 6) {
      case 0: {
        // The web element's number.
        const double d = Number(in);
        value = hostkit::FromScriptNumber(d);
        if (d == std::floor(d) && std::fabs(d) <= 2147483647.0 &&
            (value.Type() != VarType::kLong || value.AsLong() != static_cast<Long>(d))) {
          Broken("a whole script number in the 32-bit range is a Long");
        }
        break;
      }
      case 1: value = Variant::FromBool(in.U8() % 2 == 0); break;
      case 2: {
        // The web element's text.
        const std::string text = Text(in);
        value = hostkit::FromScriptText(text);
        const typelib::EnumMember* member = typelib::FindEnumMember(text);
        if (member != nullptr &&
            (value.Type() != VarType::kLong || value.AsLong() != member->value)) {
          Broken("a member's name is its value");
        }
        break;
      }
      case 3: value = Variant::FromLong(static_cast<std::int32_t>(in.U64())); break;  // SetLong
      case 4: value = Variant::FromString(Text(in)); break;                           // SetText
      default: {
        // An event argument written back.
        static constexpr const char* kTypes[] = {"Integer", "Long", "Single", "Boolean", "x"};
        const std::string_view type = kTypes[in.U8() % 5];
        const double d = Number(in);
        if (const std::optional<Variant> v = hostkit::ScriptNumberAs(d, type)) {
          if (!std::isfinite(d)) Broken("an argument is a finite number");
          if (type == "Integer" && v->Type() != VarType::kInteger) Broken("Integer");
          if (type == "Long" && v->Type() != VarType::kLong) Broken("Long");
        }
        continue;
      }
    }
    control::SetProperty(slider, name, value);
    // Read back as the web element (a member's name) and the Win32 interface (a Long) do.
    if (const std::optional<Variant> back = control::GetProperty(slider, name)) {
      if (const std::optional<std::string_view> member = hostkit::MemberName(name, *back)) {
        const typelib::EnumMember* m = typelib::FindEnumMember(*member);
        if (m == nullptr || m->value != hostkit::ToCallerLong(*back)) {
          Broken("a value read as a member's name is that member");
        }
      }
      hostkit::ToCallerLong(*back);
    }
  }
  return 0;
}
