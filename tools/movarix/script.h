// The script session of the command line: a slider on a form of the headless host, driven one
// command a line, printing events, notices, message boxes and state as they happen.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "movarix/headless/headless_host.h"
#include "movarix/headless/slider_form.h"

namespace movarix::tool {

// A line that cannot be run.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Splits a line into words: blanks separate, a word in double quotes may hold blanks.
std::vector<std::string> SplitWords(const std::string& line);

// The longest line of a script that is run.
inline constexpr std::size_t kScriptLineLimit = 1024 * 1024;

// Reads one line (without its line end) from a script; false at the end. Throws ScriptError
// for a line longer than `limit` bytes.
bool ReadScriptLine(std::istream& in, std::string& line, std::size_t limit = kScriptLineLimit);

// The shortest text that reads back as the same Single ("7.5", "12", "-3.25").
std::string ShortestSingle(Single value);

struct SessionOptions {
  bool notify = false;  // print "notify NAME" for the slider's property-change notices
};

class Session {
 public:
  Session(std::ostream& out, SessionOptions options);
  ~Session();

  // Runs one command line; blank lines and comments do nothing. Throws ScriptError.
  void Run(const std::string& line);
  // Runs one command given as its words, which are taken as they are (a word may hold blanks
  // and quotes). Throws ScriptError.
  void RunWords(const std::vector<std::string>& words);
  // Runs every line of `in`, keeping none of them; on a ScriptError (or a script that cannot
  // be read) prints "movarix: line N: REASON" to `err` and returns 2, else 0.
  int RunAll(std::istream& in, std::ostream& err);

  headless::SliderForm& Form() { return *form_; }

 private:
  struct Command;
  static std::span<const Command> Commands();
  void Place(host::MemoryPropertyBag* bag);
  void Hook(headless::HeadlessSite& site);
  void PrintState();
  void Let(const std::string& name, const std::string& value);
  void Get(const std::string& name);
  void Pointer(const std::vector<std::string>& words, bool thumb, const std::string& usage);
  void WriteImage(const std::string& path, const headless::RgbaImage& image, bool alpha);

  std::ostream& out_;
  SessionOptions options_;
  headless::HeadlessHost host_;
  std::unique_ptr<headless::SliderForm> form_;
};

}  // namespace movarix::tool
