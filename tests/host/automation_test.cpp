#include "movarix/host/automation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

namespace movarix {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in, out;
  };
  for (const Case& c : {Case{2.5, 2},
                        {3.5, 4},
                        {-2.5, -2},
                        {-3.5, -4},
                        {0.5, 0},
                        {1.5, 2},
                        {2.4999, 2},
                        {2.5001, 3},
                        {-0.5, 0},
                        {7.5, 8},
                        {8.5, 8},
                        {86.5, 86},
                        {46.5, 46}}) {
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  }
}

TEST(FloatToInteger, RoundsAndDetectsOverflow) {
  struct Case {
    double in;
    std::optional<Long> asLong;  // nullopt: overflow
    std::optional<Integer> asInteger;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : {
           Case{32767.0, 32767, 32767},
           Case{32767.5, 32768, std::nullopt},
           Case{-32768.5, -32768, -32768},
           Case{-32768.6, -32769, std::nullopt},
           Case{2147483647.0, 2147483647, std::nullopt},
           Case{2147483647.5, std::nullopt, std::nullopt},
           Case{-2147483648.5, -2147483647 - 1, std::nullopt},
           Case{-2147483648.51, std::nullopt, std::nullopt},
           Case{nan, std::nullopt, std::nullopt},
           Case{HUGE_VAL, std::nullopt, std::nullopt},
       }) {
    if (c.asLong) {
      EXPECT_EQ(DoubleToLong(c.in), *c.asLong) << c.in;
    } else {
      EXPECT_THROW(DoubleToLong(c.in), RuntimeError) << c.in;
    }
    if (c.asInteger) {
      EXPECT_EQ(DoubleToInteger(c.in), *c.asInteger) << c.in;
    } else {
      EXPECT_THROW(DoubleToInteger(c.in), RuntimeError) << c.in;
    }
  }
}

TEST(CheckedArithmetic, OverflowRaisesNumberSix) {
  const Long max = std::numeric_limits<Long>::max(), min = std::numeric_limits<Long>::min();
  EXPECT_EQ(AddLong(max - 1, 1), max);
  EXPECT_EQ(SubLong(min + 1, 1), min);
  EXPECT_EQ(AddInteger(32766, 1), 32767);
  try {
    AddLong(max, 1);
    FAIL() << "no overflow";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), 6);
    EXPECT_EQ(e.Description(), "Overflow");
  }
  EXPECT_THROW(SubLong(min, 1), RuntimeError);
  EXPECT_THROW(MulLong(65536, 65536), RuntimeError);
  EXPECT_THROW(AbsLong(min), RuntimeError);
  EXPECT_THROW(AddInteger(32767, 1), RuntimeError);
  EXPECT_THROW(SubInteger(-32768, 1), RuntimeError);
  EXPECT_THROW(LongToInteger(40000), RuntimeError);
  EXPECT_THROW(DoubleToSingle(1e39), RuntimeError);
  EXPECT_EQ(DoubleToSingle(static_cast<double>(FLT_MAX)), FLT_MAX);
}

TEST(SingleToText, AtMostSevenSignificantDigits) {
  struct Case {
    Single in;
    const char* text;
  };
  for (const Case& c : {Case{7, "7"},
                        {-25, "-25"},
                        {1234567, "1234567"},
                        {12345678, "1.234568E+07"},
                        {10000000, "1E+07"},
                        {0, "0"},
                        {7.5f, "7.5"},
                        {-3.25f, "-3.25"},
                        {0.1f, "0.1"},
                        {1.0f / 3, "0.3333333"},
                        {9999999, "9999999"},
                        {-2147483648.0f, "-2.147484E+09"},
                        {0.00001f, "1E-05"},
                        {1.5e-7f, "1.5E-07"}}) {
    EXPECT_EQ(SingleToText(c.in), c.text) << c.text;
  }
}

TEST(Colors, RgbAndSystemColourNumbers) {
  EXPECT_EQ(RGB(255, 0, 255), 0x00FF00FFu);
  EXPECT_EQ(RGB(1, 2, 3), 0x00030201u);
  EXPECT_TRUE(IsSystemColor(kSysButtonFace));
  EXPECT_FALSE(IsSystemColor(RGB(255, 255, 255)));
  EXPECT_EQ(ToBoolean(true), -1);
}

}  // namespace
}  // namespace movarix
