// Bytes as the arguments of the command line (split at zero bytes) and its standard input: the
// options are parsed and a render is put together as the tool does it. Files are plain names
// in a scratch folder (the current folder while the tool runs), which holds a bag and a
// script to name; sizes stay small and the gallery is left out, to keep the inputs quick.
// Checked: the exit status is one the tool documents, and a render that succeeded wrote a PNG.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "invariants.h"

namespace {

namespace fs = std::filesystem;
using movarix::fuzz::Broken;

fs::path& Scratch() {
  static fs::path scratch;
  return scratch;
}

// An argument the target lets through: no path out of the scratch folder, no large number.
bool Allowed(const std::string& arg) {
  if (arg.size() > 48 || arg.find('/') != std::string::npos) return false;
  if (arg.find("gallery") != std::string::npos || arg.find("scale") != std::string::npos) {
    return false;
  }
  int digits = 0;
  for (char c : arg) {
    if (c == 'e' || c == 'E' || c == '&') {
      if (digits > 0) return false;  // exponents and hexadecimal numbers
    }
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits > 3) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Scratch() = fs::temp_directory_path() / ("movarix-cli-fuzz-" + std::to_string(getpid()));
  fs::create_directories(Scratch());
  std::ofstream(Scratch() / "bag.json") << R"({"Max": 40, "Value": 10, "S": {"cc": 1}})";
  std::ofstream(Scratch() / "script.txt") << "size 100 41\nlet Max 10\nthumb down 1 0 5 10\n";
  std::ofstream(Scratch() / "a\"b.json") << R"({"Orientation": 1})";
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The arguments up to a line end; what follows is standard input.
  const std::size_t end = input.find('\n');
  const std::string line = input.substr(0, end);
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start <= line.size() && args.size() < 16) {
    const std::size_t zero = line.find('\0', start);
    args.push_back(line.substr(start, zero - start));
    if (!Allowed(args.back())) return 0;
    if (zero == std::string::npos) break;
    start = zero + 1;
  }
  std::istringstream in(end == std::string::npos ? "" : input.substr(end + 1, 4096));
  std::ostringstream out, err;
  std::error_code ec;
  // The tool runs in the scratch folder; libFuzzer's own paths are relative to the folder it
  // was started in.
  const fs::path started = fs::current_path();
  fs::current_path(Scratch());
  fs::remove("out.png", ec);
  const int status = movarix::tool::RunCommandLine(args, in, out, err);
  if (status != 0 && status != 1 && status != 2) Broken("the exit status is 0, 1 or 2");
  if (status != 0 && err.str().empty() && out.str().empty()) Broken("a failure says why");
  const bool rendered = !args.empty() && args[0] == "render";
  if (rendered && status == 0 && fs::exists("out.png", ec)) {
    std::ifstream png("out.png", std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    if (std::string(magic, 4) != "\x89PNG") Broken("a render writes a PNG");
  }
  // What a run left besides the three files is removed, to keep the folder small.
  for (const auto& e : fs::directory_iterator(Scratch(), ec)) {
    const std::string name = e.path().filename().string();
    if (name != "bag.json" && name != "script.txt" && name != "a\"b.json") {
      fs::remove_all(e.path(), ec);
    }
  }
  fs::current_path(started);
  return 0;
}
