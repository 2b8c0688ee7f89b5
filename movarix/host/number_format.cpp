#include "movarix/host/number_format.h"

#include <clocale>

namespace movarix::host {

std::string ProcessNumberFormat::DecimalSeparator() {
  const std::lconv* conv = std::localeconv();
  if (conv == nullptr || conv->decimal_point == nullptr || conv->decimal_point[0] == '\0') {
    return ".";
  }
  return conv->decimal_point;
}

std::string WithDecimalSeparator(std::string text, const std::string& separator) {
  if (separator == ".") return text;
  const auto point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, separator);
  return text;
}

}  // namespace movarix::host
