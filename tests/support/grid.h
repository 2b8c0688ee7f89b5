// Pixel expectations as readable character grids: each character of a row names a colour
// through a legend, '?' leaves the pixel unchecked.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "movarix/host/surface.h"

namespace movarix::testing {

using Legend = std::map<char, OleColor>;

// Compares the surface region whose top-left corner is (x0, y0) with `rows`.
inline ::testing::AssertionResult MatchesGrid(const host::Surface& s,
                                              const std::vector<std::string>& rows,
                                              const Legend& legend, int x0 = 0, int y0 = 0) {
  std::ostringstream diff;
  int mismatches = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const char ch = rows[r][c];
      if (ch == '?') continue;
      const auto it = legend.find(ch);
      if (it == legend.end())
        return ::testing::AssertionFailure() << "no colour for '" << ch << "'";
      const int x = x0 + static_cast<int>(c), y = y0 + static_cast<int>(r);
      const OleColor got = s.Pixel(x, y);
      if (got != it->second) {
        if (mismatches++ < 8) {
          diff << "\n  pixel (" << x << ", " << y << ") is RGB(" << RedOf(got) << ", "
               << GreenOf(got) << ", " << BlueOf(got) << "), expected '" << ch << "' RGB("
               << RedOf(it->second) << ", " << GreenOf(it->second) << ", " << BlueOf(it->second)
               << ")";
        }
      }
    }
  }
  if (mismatches == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << mismatches << " pixels differ:" << diff.str();
}

}  // namespace movarix::testing
