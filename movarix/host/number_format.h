// The user's number format as the platform keeps it: the decimal separator that numbers shown
// to the user carry (the tooltip's exponent and fixed forms).
#pragma once

#include <string>

namespace movarix::host {

class NumberFormat {
 public:
  virtual ~NumberFormat() = default;
  // The separator between a number's whole part and its fraction: "." or "," and so on.
  virtual std::string DecimalSeparator() = 0;
};

// The default: the decimal point of the process's numeric locale (LC_NUMERIC as the
// application has set it; a program that never sets one has the point of the "C" locale).
class ProcessNumberFormat final : public NumberFormat {
 public:
  std::string DecimalSeparator() override;
};

// `text` (a number written with a point) with its point written as `separator`.
std::string WithDecimalSeparator(std::string text, const std::string& separator);

}  // namespace movarix::host
