#include "movarix/hostkit/enlargement.h"

#include <cmath>
#include <limits>

namespace movarix::hostkit {

namespace {
double Usable(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1.0; }
}  // namespace

int EnlargementFactor(double scale) {
  const double s = Usable(scale);
  // A scale a hair below a whole number (1.9999999 from a division) is that number.
  const double whole = std::floor(s + 1e-6);
  if (whole < 1) return 1;
  if (whole > 64) return 64;  // no screen is denser; keeps every product in range
  return static_cast<int>(whole);
}

double LogicalLength(int pixels, double scale) {
  return static_cast<double>(pixels) * EnlargementFactor(scale) / Usable(scale);
}

long DevicePixel(double logical, double scale) {
  const double device = logical * Usable(scale);
  if (!std::isfinite(device)) return 0;
  constexpr double kLimit = static_cast<double>(std::numeric_limits<int>::max());
  if (device >= kLimit) return std::numeric_limits<int>::max();
  if (device <= -kLimit) return -std::numeric_limits<int>::max();
  return std::lrint(device);  // the default rounding mode: nearest, halves to even
}

}  // namespace movarix::hostkit
