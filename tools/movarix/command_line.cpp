// The movarix command line: its options, and the commands they run.
#include "command_line.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include <movarix/host/version.h>

#include "describe.h"
#include "gallery.h"
#include "png_file.h"
#include "script.h"

namespace movarix::tool {

namespace {

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

int RunScript(const std::string& file, bool notify, Streams io) {
  Session session(io.out, {.notify = notify});
  if (file.empty() || file == "-") return session.RunAll(io.in, io.err);
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    io.err << "movarix: cannot read " << file << ": Is a directory\n";
    return kUsageError;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    io.err << "movarix: cannot read " << file << "\n";
    return kUsageError;
  }
  return session.RunAll(in, io.err);
}

int Render(const std::string& bag, const std::vector<std::string>& sets, const std::string& size,
           bool focus, const std::string& state, int scale, const std::string& output, bool notify,
           Streams io) {
  Session session(io.out, {.notify = notify});
  // The options become commands word by word: a path or a value is never parsed again.
  std::vector<std::vector<std::string>> commands;
  if (!bag.empty()) commands.push_back({"load", bag});
  for (const std::string& set : sets) {
    const auto eq = set.find('=');
    if (eq == std::string::npos) {
      io.err << "movarix: --set takes NAME=VALUE: " << set << "\n";
      return kUsageError;
    }
    commands.push_back({"let", set.substr(0, eq), set.substr(eq + 1)});
  }
  if (!size.empty()) {
    const auto x = size.find('x');
    if (x == std::string::npos) {
      io.err << "movarix: --size takes WxH: " << size << "\n";
      return kUsageError;
    }
    commands.push_back({"size", size.substr(0, x), size.substr(x + 1)});
  }
  if (focus) commands.push_back({"focus", "in"});
  auto run = [&](const std::vector<std::string>& command) {
    try {
      session.RunWords(command);
      return true;
    } catch (const ScriptError& e) {
      io.err << "movarix: " << e.what() << "\n";
      return false;
    }
  };
  for (const std::vector<std::string>& command : commands) {
    if (!run(command)) return kUsageError;
  }
  if (state != "normal") {
    // The pointer at the thumb's centre, once the options have made the thumb what it shows.
    const auto& thumb = session.Form().ThumbSite().UserSurface();
    const std::string x = std::to_string(thumb.ScaleWidth() / 2);
    const std::string y = std::to_string(thumb.ScaleHeight() / 2);
    const std::string action = state == "hover" ? "move" : "down";
    const std::string button = state == "hover" ? "0" : "1";
    if (!run({"thumb", action, button, "0", x, y})) return kUsageError;
  }
  std::string error;
  const auto image = headless::Scaled(session.Form().Render(), scale);
  if (!WritePng(output, image, true, error)) {
    io.err << "movarix: cannot write " << output << ": " << error << "\n";
    return kWriteError;
  }
  return 0;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  const Streams io{in, out, err};
  CLI::App app{"movarix: the Tavrin slider on the headless host", "movarix"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("movarix ") + host::kVersionText,
                       "print the version and exit");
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
    // CLI11 takes the arguments last to first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    const int rc = app.exit(e, out, err);
    return rc == 0 ? 0 : kUsageError;
  }

  if (*script) return RunScript(scriptFile, notify, io);
  if (*render) return Render(bag, sets, size, focus, state, scale, output, notify, io);
  if (*describe) {
    if (json) {
      DescribeJson(out);
    } else {
      DescribeText(out);
    }
    return 0;
  }
  if (*gallery) {
    std::string error;
    const auto image = headless::Scaled(Gallery(), galleryScale);
    if (!WritePng(galleryOutput, image, true, error)) {
      err << "movarix: cannot write " << galleryOutput << ": " << error << "\n";
      return kWriteError;
    }
    out << galleryOutput << "\n";
    return 0;
  }
  return kUsageError;
}

}  // namespace movarix::tool
