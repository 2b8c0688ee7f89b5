// The movarix command line as a function: the arguments after the program's name, standard
// input, output and error as streams; the exit status (0, 1 when an output file could not be
// written, 2 for a usage or script error).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace movarix::tool {

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace movarix::tool
