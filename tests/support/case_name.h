// Names table rows for GoogleTest from their `name` field ("fraction rounds" -> fraction_rounds).
#pragma once

#include <cctype>
#include <string>

namespace movarix::testing {

struct CaseName {
  template <typename Info>
  std::string operator()(const Info& row) const {
    std::string n = row.param.name;
    for (char& ch : n) {
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return n;
  }
};

}  // namespace movarix::testing
