// Automation types: the integer, Boolean, float and colour types of the control's interfaces,
// arithmetic that reports overflow instead of wrapping, and the float-to-integer rule.
#pragma once

#include <cstdint>
#include <string>

#include "movarix/host/runtime_error.h"

namespace movarix {

using Long = std::int32_t;     // 32-bit signed
using Integer = std::int16_t;  // 16-bit signed
using Single = float;
using Double = double;
using Boolean = std::int16_t;  // automation Boolean: True is -1, False is 0
using OleColor = std::uint32_t;

inline constexpr Boolean kTrue = -1;
inline constexpr Boolean kFalse = 0;

constexpr Boolean ToBoolean(bool b) { return b ? kTrue : kFalse; }
// Any non-zero Boolean counts as true.
constexpr bool IsTrue(Boolean b) { return b != 0; }

// Colours: 0x00BBGGRR as RGB(r, g, b) builds it; the high bit set names a system colour
// by the index in the low byte, resolved by the host (SystemColors).
constexpr OleColor RGB(int r, int g, int b) {
  return static_cast<OleColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr bool IsSystemColor(OleColor c) { return (c & 0x80000000u) != 0; }
constexpr int RedOf(OleColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(OleColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(OleColor c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr OleColor kMagenta = RGB(255, 0, 255);

// System colour numbers used by the library.
inline constexpr OleColor kSysWindowFrame = 0x80000006;
inline constexpr OleColor kSysButtonFace = 0x8000000F;
inline constexpr OleColor kSysInfoText = 0x80000017;
inline constexpr OleColor kSysInfoBackground = 0x80000018;

// Overflow-checked arithmetic: a result outside the type raises Overflow (6).
Long AddLong(Long a, Long b);
Long SubLong(Long a, Long b);
Long MulLong(Long a, Long b);
Long AbsLong(Long a);
Long NegLong(Long a);
Integer AddInteger(Integer a, Integer b);
Integer SubInteger(Integer a, Integer b);

// Rounds to the nearest integer, a value exactly half-way to the even neighbour.
// The result stays a double; NaN and infinities come back unchanged. Independent of the
// processor's rounding mode.
inline double RoundHalfEven(double x) {
  // Beyond 2^52 every double is a whole number already (and NaN and infinities stay).
  if (!(__builtin_fabs(x) < 0x1p52)) return x;
  // Truncation through a 64-bit integer is exact here and needs no library call.
  const auto whole = static_cast<std::int64_t>(x);
  const double t = static_cast<double>(whole);
  const double diff = x - t;  // exact, in (-1, 1)
  const bool odd = (whole & 1) != 0;
  if (diff > 0.5 || (diff == 0.5 && odd)) return t + 1.0;
  if (diff < -0.5 || (diff == -0.5 && odd)) return t - 1.0;
  return t == 0.0 ? 0.0 : t;
}

// A float assigned to an integer: rounds half to even; outside the type (or NaN) is Overflow.
inline Long DoubleToLong(double x) {
  const double r = RoundHalfEven(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(ErrorNumber::Overflow);
  return static_cast<Long>(r);
}
inline Integer DoubleToInteger(double x) {
  const double r = RoundHalfEven(x);
  if (!(r >= -32768.0 && r <= 32767.0)) Raise(ErrorNumber::Overflow);
  return static_cast<Integer>(r);
}
Integer LongToInteger(Long x);
// Narrowing to single precision: a finite value beyond the Single range is Overflow (doubles
// from FLT_MAX plus half a unit in its last place, 2^103, on round to infinity).
inline Single DoubleToSingle(double x) {
  constexpr double kLimit = 0x1.fffffep127 + 0x1p103;
  if (__builtin_fabs(x) >= kLimit && __builtin_isfinite(x)) Raise(ErrorNumber::Overflow);
  return static_cast<Single>(x);
}

// Single + Single in single precision (the same as the exact sum rounded once); a finite
// sum beyond the Single range is Overflow.
inline Single AddSingle(Single a, Single b) {
  const Single r = a + b;
  if (!__builtin_isfinite(r) && __builtin_isfinite(a) && __builtin_isfinite(b)) {
    Raise(ErrorNumber::Overflow);
  }
  return r;
}

// A Single as text, the way the platform prints it: at most seven significant digits,
// exponent form for magnitudes of 1E+07 and more or below 1E-04 ("1.234568E+07", "1E+07",
// "-25", "7.5").
std::string SingleToText(Single value);
// A Double as text with at most fifteen significant digits, the same rules otherwise.
std::string DoubleToText(Double value);

}  // namespace movarix
