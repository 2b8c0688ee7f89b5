#include "movarix/host/variant.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

#include <optional>

namespace movarix {
namespace {

// nullopt in a column: the conversion fails with that error number.
struct ConversionCase {
  const char* name;
  Variant in;
  std::optional<Long> asLong;
  std::optional<Integer> asInteger;
  std::optional<Boolean> asBoolean;
  Long error;  // the error number expected where a column is nullopt
};

class Conversions : public ::testing::TestWithParam<ConversionCase> {};

template <typename F>
void ExpectConversion(const char* name, const char* column, F convert, auto expected, Long error) {
  if (expected) {
    EXPECT_EQ(convert(), *expected) << name << " " << column;
  } else {
    try {
      convert();
      ADD_FAILURE() << name << " " << column << ": converted without failure";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Number(), error) << name << " " << column;
    }
  }
}

TEST_P(Conversions, FollowTheAutomationRules) {
  const ConversionCase& c = GetParam();
  ExpectConversion(
      c.name, "Long", [&] { return c.in.ToLongValue(); }, c.asLong, c.error);
  ExpectConversion(
      c.name, "Integer", [&] { return c.in.ToIntegerValue(); }, c.asInteger, c.error);
  ExpectConversion(
      c.name, "Boolean", [&] { return c.in.ToBooleanValue(); }, c.asBoolean, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Variant, Conversions,
    ::testing::Values(
        ConversionCase{"empty", Variant(), 0, 0, kFalse, 0},
        ConversionCase{"integer 1", Variant::FromInteger(1), 1, 1, kTrue, 0},
        ConversionCase{"long 70000", Variant::FromLong(70000), 70000, std::nullopt, kTrue, 6},
        ConversionCase{"long -32768", Variant::FromLong(-32768), -32768, -32768, kTrue, 0},
        ConversionCase{"double 2.5", Variant::FromDouble(2.5), 2, 2, kTrue, 0},
        ConversionCase{"double 3.5", Variant::FromDouble(3.5), 4, 4, kTrue, 0},
        ConversionCase{"double -0.4", Variant::FromDouble(-0.4), 0, 0, kTrue, 0},
        ConversionCase{"double 0", Variant::FromDouble(0), 0, 0, kFalse, 0},
        ConversionCase{"double 3e9", Variant::FromDouble(3e9), std::nullopt, std::nullopt, kTrue,
                       6},
        ConversionCase{"single 32767.5", Variant::FromSingle(32767.5f), 32768, std::nullopt, kTrue,
                       6},
        ConversionCase{"boolean true", Variant::FromBoolean(kTrue), -1, -1, kTrue, 0},
        ConversionCase{"text 12", Variant::FromString(" 12 "), 12, 12, kTrue, 0},
        ConversionCase{"text 12.5", Variant::FromString("12.5"), 12, 12, kTrue, 0},
        ConversionCase{"text hex", Variant::FromString("&H8000000F"), -2147483633, std::nullopt,
                       kTrue, 6},
        ConversionCase{"text True", Variant::FromString("True"), -1, -1, kTrue, 0},
        ConversionCase{"text abc", Variant::FromString("abc"), std::nullopt, std::nullopt,
                       std::nullopt, 13},
        ConversionCase{"text empty", Variant::FromString(""), std::nullopt, std::nullopt,
                       std::nullopt, 13},
        ConversionCase{"text 1e400", Variant::FromString("1e400"), std::nullopt, std::nullopt,
                       std::nullopt, 6},
        ConversionCase{"text -1E+400", Variant::FromString("-1E+400"), std::nullopt, std::nullopt,
                       std::nullopt, 6},
        ConversionCase{"text 1e999e1", Variant::FromString("1e999e1"), std::nullopt, std::nullopt,
                       std::nullopt, 13},
        ConversionCase{"text 5e-1", Variant::FromString("5e-1"), 0, 0, kTrue, 0},
        ConversionCase{"text -.15e1", Variant::FromString("-.15e1"), -2, -2, kTrue, 0},
        ConversionCase{"text 1e", Variant::FromString("1e"), std::nullopt, std::nullopt,
                       std::nullopt, 13},
        ConversionCase{"null", Variant::Null(), std::nullopt, std::nullopt, std::nullopt, 94}),
    movarix::testing::CaseName());

TEST(VariantText, NumbersAndBooleansAsText) {
  EXPECT_EQ(Variant::FromLong(-5).ToText(), "-5");
  EXPECT_EQ(Variant::FromSingle(12345678).ToText(), "1.234568E+07");
  EXPECT_EQ(Variant::FromBoolean(kTrue).ToText(), "True");
  EXPECT_EQ(Variant::FromBoolean(kFalse).ToText(), "False");
}

TEST(VariantObjects, AnObjectIsNoNumberAndAMissingOneIsNotSet) {
  auto object = std::make_shared<AutomationObject>();
  EXPECT_EQ(Variant::FromObject(object).ToObject(), object);
  EXPECT_THROW(Variant::FromObject(object).ToLongValue(), RuntimeError);
  try {
    Variant::FromObject(nullptr).ToObject();
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), 91);
  }
}

}  // namespace
}  // namespace movarix
