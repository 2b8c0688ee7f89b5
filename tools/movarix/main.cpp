// movarix: renders the Tavrin slider to PNG, runs scripts against it on the headless host, and
// describes the library's interfaces.
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"

int main(int argc, char** argv) {
  // Scripts are read a character at a time; the streams need not wait for C's stdio.
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return movarix::tool::RunCommandLine(args, std::cin, std::cout, std::cerr);
}
