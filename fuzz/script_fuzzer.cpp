// Arbitrary bytes as a script of the command line. File commands may only name plain files,
// which are taken from and written to a scratch folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "invariants.h"
#include "script.h"

namespace {

using movarix::fuzz::Broken;

// A file argument the fuzzer lets through: a plain name in the scratch folder.
bool PlainName(const std::string& word) {
  if (word.empty() || word.size() > 40) return false;
  for (char c : word) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  }
  return true;
}

std::filesystem::path& Scratch() {
  static std::filesystem::path scratch;
  return scratch;
}

// The line to run: as it is, or with its file in the scratch folder; nothing for a line whose
// file is not a plain name.
std::optional<std::string> Sandboxed(const std::string& line) {
  std::vector<std::string> words;
  try {
    words = movarix::tool::SplitWords(line);
  } catch (const movarix::tool::ScriptError&) {
    return line;  // the session rejects it the same way
  }
  if (words.empty()) return line;
  const std::string& c = words[0];
  if (c == "load" || c == "save" || c == "render" || c == "surface" || c == "tooltip") {
    if (words.size() != 2 || !PlainName(words[1])) return std::nullopt;
    return c + " \"" + (Scratch() / words[1]).string() + "\"";
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Scratch() = std::filesystem::temp_directory_path() / ("movarix-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(Scratch());
  // libFuzzer ends a run with exit(): the scratch folder goes with the process.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Scratch(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ostringstream out;
  movarix::tool::Session session(out, {.notify = (size > 0 && (data[0] & 1) != 0)});
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  // Lines are read as the command line reads them, with a limit that short inputs reach.
  const std::size_t limit = size > 1 && (data[1] & 1) != 0 ? 48 : movarix::tool::kScriptLineLimit;
  std::string line;
  int lines = 0;
  try {
    while (movarix::tool::ReadScriptLine(in, line, limit) && ++lines <= 64) {
      if (line.size() > limit) Broken("a line stays within its limit");
      const std::optional<std::string> run = Sandboxed(line);
      if (!run) continue;
      session.Run(*run);
    }
  } catch (const movarix::tool::ScriptError&) {
    // a line that cannot be read or run ends the script
  }
  return 0;
}
