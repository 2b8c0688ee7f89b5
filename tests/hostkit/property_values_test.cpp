// The conversions of the values hosts pass by property name: script numbers, text and event
// arguments (the web element), a C caller's integers (the Win32 interface), and read-backs.
#include "movarix/hostkit/property_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace movarix::hostkit {
namespace {

TEST(PropertyValues, ScriptNumbersAreLongsOnlyWhenWholeAndWithin32Bits) {
  struct Case {
    double number;
    bool isLong;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c :
       {Case{0, true}, Case{-1, true}, Case{2147483647.0, true}, Case{-2147483648.0, true},
        Case{2147483648.0, false}, Case{4294967296.0, false}, Case{4294967596.0, false},
        Case{1e300, false}, Case{2.5, false}, Case{inf, false}, Case{-inf, false},
        Case{std::nan(""), false}}) {
    const Variant v = FromScriptNumber(c.number);
    EXPECT_EQ(v.Type() == VarType::kLong, c.isLong) << c.number;
    if (c.isLong) {
      EXPECT_EQ(v.AsLong(), static_cast<Long>(c.number));
    } else if (std::isfinite(c.number)) {
      EXPECT_EQ(v.AsDouble(), c.number);
    }
  }
}

TEST(PropertyValues, TextNamesMembersAndReadsBackAsTheirNames) {
  EXPECT_EQ(FromScriptText("cBoth").AsLong(), 2);
  EXPECT_EQ(FromScriptText("cVertical").AsLong(), 1);
  EXPECT_EQ(FromScriptText("cboth").AsString(), "cboth");  // names compare exactly
  EXPECT_EQ(FromScriptText("12").AsString(), "12");        // converted by the property
  EXPECT_EQ(MemberName("TickStyle", Variant::FromLong(2)), "cBoth");
  EXPECT_EQ(MemberName("Orientation", Variant::FromLong(1)), "cVertical");
  EXPECT_EQ(MemberName("Orientation", Variant::FromLong(-1)), std::nullopt);  // no member
  EXPECT_EQ(MemberName("Orientation", Variant::FromDouble(1e300)), std::nullopt);
  EXPECT_EQ(MemberName("Max", Variant::FromLong(1)), std::nullopt);  // no enumeration
  EXPECT_EQ(MemberName("NoSuchProperty", Variant::FromLong(1)), std::nullopt);
}

TEST(PropertyValues, ArgumentsAndCallerIntegersRefuseWhatTheyCannotHold) {
  EXPECT_EQ(ScriptNumberAs(37, "Integer")->AsInteger(), 37);
  EXPECT_EQ(ScriptNumberAs(70000, "Integer"), std::nullopt);
  EXPECT_EQ(ScriptNumberAs(70000, "Long")->AsLong(), 70000);
  EXPECT_EQ(ScriptNumberAs(1e10, "Long"), std::nullopt);
  EXPECT_EQ(ScriptNumberAs(std::numeric_limits<double>::infinity(), "Single"), std::nullopt);
  EXPECT_EQ(ScriptNumberAs(1.5, "Single")->AsSingle(), 1.5f);
  EXPECT_EQ(ScriptNumberAs(1e300, "Single"), std::nullopt);  // beyond the largest Single
  EXPECT_EQ(ScriptNumberAs(1, "Text"), std::nullopt);
  EXPECT_EQ(ToCallerLong(Variant::FromLong(-5)), -5);
  EXPECT_EQ(ToCallerLong(Variant::FromString("41")), 41);
  EXPECT_EQ(ToCallerLong(Variant::FromDouble(3e9)), std::nullopt);
  EXPECT_EQ(ToCallerLong(Variant::FromString("many")), std::nullopt);
}

}  // namespace
}  // namespace movarix::hostkit
