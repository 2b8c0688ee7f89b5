// movarix: renders the Tavrin slider to PNG, runs scripts against it on the headless host, and
// describes the library's interfaces.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "describe.h"
#include "gallery.h"
#include "png_file.h"
#include "script.h"

namespace {

using movarix::tool::ScriptError;
using movarix::tool::Session;

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;

int RunScript(const std::string& file, bool notify) {
  Session session(std::cout, {.notify = notify});
  if (file.empty() || file == "-") return session.RunAll(std::cin, std::cerr);
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    std::cerr << "movarix: cannot read " << file << ": Is a directory\n";
    return kUsageError;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "movarix: cannot read " << file << "\n";
    return kUsageError;
  }
  return session.RunAll(in, std::cerr);
}

int Render(const std::string& bag, const std::vector<std::string>& sets, const std::string& size,
           bool focus, const std::string& state, int scale, const std::string& output,
           bool notify) {
  Session session(std::cout, {.notify = notify});
  // The options become commands word by word: a path or a value is never parsed again.
  std::vector<std::vector<std::string>> commands;
  if (!bag.empty()) commands.push_back({"load", bag});
  for (const std::string& set : sets) {
    const auto eq = set.find('=');
    if (eq == std::string::npos) {
      std::cerr << "movarix: --set takes NAME=VALUE: " << set << "\n";
      return kUsageError;
    }
    commands.push_back({"let", set.substr(0, eq), set.substr(eq + 1)});
  }
  if (!size.empty()) {
    const auto x = size.find('x');
    if (x == std::string::npos) {
      std::cerr << "movarix: --size takes WxH: " << size << "\n";
      return kUsageError;
    }
    commands.push_back({"size", size.substr(0, x), size.substr(x + 1)});
  }
  if (focus) commands.push_back({"focus", "in"});
  const auto& thumb = session.Form().ThumbSite().UserSurface();
  const std::string x = std::to_string(thumb.ScaleWidth() / 2);
  const std::string y = std::to_string(thumb.ScaleHeight() / 2);
  if (state == "hover") commands.push_back({"thumb", "move", "0", "0", x, y});
  if (state == "pressed") commands.push_back({"thumb", "down", "1", "0", x, y});
  for (const std::vector<std::string>& command : commands) {
    try {
      session.RunWords(command);
    } catch (const ScriptError& e) {
      std::cerr << "movarix: " << e.what() << "\n";
      return kUsageError;
    }
  }
  std::string error;
  const auto image = movarix::headless::Scaled(session.Form().Render(), scale);
  if (!movarix::tool::WritePng(output, image, true, error)) {
    std::cerr << "movarix: cannot write " << output << ": " << error << "\n";
    return kWriteError;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Scripts are read a character at a time; the streams need not wait for C's stdio.
  std::ios::sync_with_stdio(false);
  CLI::App app{"movarix: the Tavrin slider on the headless host"};
  app.require_subcommand(1);
  bool notify = false;
  app.add_flag("--notify", notify, "print the slider's property-change notices");

  std::string scriptFile;
  CLI::App* script = app.add_subcommand("script", "run a script of commands (FILE or stdin)");
  script->add_option("FILE", scriptFile, "the script; standard input when missing or -");

  std::string bag, size, state = "normal", output;
  std::vector<std::string> sets;
  bool focus = false;
  int scale = 1;
  CLI::App* render = app.add_subcommand("render", "render the slider as an RGBA PNG");
  render->add_option("--bag", bag, "load from a property bag instead of initialising");
  render->add_option("--set", sets, "NAME=VALUE, assigned like `let`, in order");
  render->add_option("--size", size, "WxH: the control's outer size in pixels");
  render->add_flag("--focus", focus, "give the control the focus");
  render->add_option("--state", state, "the thumb's picture state")
      ->check(CLI::IsMember({"normal", "hover", "pressed"}));
  render->add_option("--scale", scale, "draw every pixel as N x N pixels")
      ->check(CLI::Range(1, 64));
  render->add_option("-o,--output", output, "the PNG file to write")->required();

  bool json = false;
  CLI::App* describe = app.add_subcommand("describe", "print the library's type information");
  describe->add_flag("--json", json, "as one JSON document");

  std::string galleryOutput;
  int galleryScale = 1;
  CLI::App* gallery = app.add_subcommand("gallery", "a sheet of the thumbs and the slider's looks");
  gallery->add_option("-o,--output", galleryOutput, "the PNG file to write")->required();
  gallery->add_option("--scale", galleryScale, "draw every pixel as N x N pixels")
      ->check(CLI::Range(1, 16));

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = app.exit(e);
    return rc == 0 ? 0 : kUsageError;
  }

  if (*script) return RunScript(scriptFile, notify);
  if (*render) return Render(bag, sets, size, focus, state, scale, output, notify);
  if (*describe) {
    if (json) {
      movarix::tool::DescribeJson(std::cout);
    } else {
      movarix::tool::DescribeText(std::cout);
    }
    return 0;
  }
  if (*gallery) {
    std::string error;
    const auto image = movarix::headless::Scaled(movarix::tool::Gallery(), galleryScale);
    if (!movarix::tool::WritePng(galleryOutput, image, true, error)) {
      std::cerr << "movarix: cannot write " << galleryOutput << ": " << error << "\n";
      return kWriteError;
    }
    std::cout << galleryOutput << "\n";
    return 0;
  }
  return kUsageError;
}
