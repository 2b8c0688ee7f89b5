// `movarix describe`: the library's type information as text or as one JSON document.
#pragma once

#include <iosfwd>

namespace movarix::tool {

void DescribeText(std::ostream& out);
void DescribeJson(std::ostream& out);

}  // namespace movarix::tool
