#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include <png.h>

#include <unistd.h>

#include "command_line.h"
#include "describe.h"
#include "movarix/control/type_library.h"
#include "script.h"
#include "support/temp_dir.h"

namespace movarix::tool {
namespace {

TEST(Describe, JsonListsEveryDispatchIdentifier) {
  std::ostringstream out;
  DescribeJson(out);
  const auto doc = nlohmann::json::parse(out.str());  // throws on invalid JSON
  std::set<std::pair<std::string, Long>> listed;
  for (const auto& c : doc["classes"]) {
    for (const char* part : {"interface", "events"}) {
      if (!c.contains(part)) continue;
      for (const auto& m : c[part]["members"]) {
        listed.insert({c[part]["name"].get<std::string>(), m["dispId"].get<Long>()});
      }
    }
  }
  std::size_t members = 0;
  for (const typelib::Class& c : typelib::TypeLibrary().classes) {
    for (const typelib::Interface* i : {c.defaultInterface, c.eventInterface}) {
      if (i == nullptr) continue;
      for (const typelib::Member& m : i->members) {
        ++members;
        EXPECT_TRUE(listed.contains({std::string(i->name), m.dispId})) << m.name;
      }
    }
  }
  EXPECT_EQ(listed.size(), members);  // identifiers are unique within each interface
  EXPECT_EQ(doc["enumerations"].size(), 8u);
}

TEST(Describe, TextNamesTheEventParametersAsDeclared) {
  std::ostringstream out;
  DescribeText(out);
  EXPECT_NE(out.str().find("event KeyDown(ByRef Button As Integer, ByRef Shift As Integer)"),
            std::string::npos);
  EXPECT_NE(out.str().find("ByRef X As Single, ByRef y As Single"), std::string::npos);
  EXPECT_NE(out.str().find("\"bestimmt die Häufigkeit der angezeigten Trennlinien\""),
            std::string::npos);
}

// Reads a PNG's size and its pixel (x, y) as RGBA.
struct Png {
  int width = 0, height = 0, channels = 0;
  std::vector<unsigned char> pixels;
  const unsigned char* At(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
  }
};
Png ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Png out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.channels = 4;
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr);
  return out;
}

int RunCli(const std::string& args) {
  const int status =
      std::system((std::string(MOVARIX_CLI) + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Render, WritesWhatAPersonSeesScaledAndTransparent) {
  testing::TempDir dir;
  const std::string file = (dir / "t.png").string();
  ASSERT_EQ(RunCli("render --set BackStyle=cTransparent --size 60x41 --scale 2 -o " + file), 0);
  const Png png = ReadPng(file);
  ASSERT_EQ(png.width, 120);
  ASSERT_EQ(png.height, 82);
  EXPECT_EQ(png.At(1, 1)[3], 0);  // the magenta background is a hole
  // The groove's far corner (R, T) = (60 - 9, 10), RGB(245, 244, 238), at twice the size.
  const unsigned char* corner = png.At(102, 20);
  EXPECT_EQ(corner[3], 255);
  EXPECT_EQ(corner[0], 245);
  EXPECT_EQ(corner[2], 238);
  EXPECT_EQ(png.At(103, 21)[0], 245);  // every pixel drawn as 2 x 2
  EXPECT_EQ(png.At(16, 4)[3], 0);      // the thumb's cut corner (8, 2) is a key pixel: a hole
  EXPECT_EQ(png.At(18, 4)[0], 190);    // its outline beside it, on top of the surface
}

TEST(Render, ADisabledThumbShowsTheDisabledPictureInEveryState) {
  testing::TempDir dir;
  auto render = [&](const std::string& options) {
    const std::string file = (dir / "t.png").string();
    EXPECT_EQ(RunCli("render " + options + " -o " + file), 0) << options;
    return ReadPng(file).pixels;
  };
  const auto disabled = render("--set Enabled=False");
  for (const char* state : {"hover", "pressed"}) {
    EXPECT_EQ(render(std::string("--set Enabled=False --state ") + state), disabled) << state;
    EXPECT_NE(render(std::string("--state ") + state), disabled) << state;
  }
}

// Hover and pressed put the pointer at the centre of the thumb the options made: the render
// hears what a script hears that applies the options and then points at that thumb's centre
// (a vertical thumb is 21 x 11, the horizontal one 11 x 21).
TEST(Render, TheStatePointsAtTheThumbTheOptionsMade) {
  testing::TempDir dir;
  const std::string bag = (dir / "vertical.json").string();
  {
    std::istringstream script("let Orientation cVertical\nlet Value 7\nsave " + bag + "\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunCommandLine({"script"}, script, out, err), 0) << err.str();
  }
  struct Case {
    std::vector<std::string> options;
    std::string script;  // the same steps, ending with the pointer at the thumb's centre
  };
  const Case cases[] = {
      {{"--set", "Orientation=cVertical", "--state", "pressed"},
       "let Orientation cVertical\nthumb down 1 0 10 5\n"},
      {{"--set", "Orientation=cVertical", "--set", "Value=3", "--state", "hover"},
       "let Orientation cVertical\nlet Value 3\nthumb move 0 0 10 5\n"},
      {{"--bag", bag, "--state", "pressed"}, "load " + bag + "\nthumb down 1 0 10 5\n"},
      {{"--set", "Value=3", "--state", "pressed"}, "let Value 3\nthumb down 1 0 5 10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::vector<std::string> args = {"render"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"-o", (dir / "t.png").string()});
    std::istringstream none;
    std::ostringstream rendered, err;
    ASSERT_EQ(RunCommandLine(args, none, rendered, err), 0) << err.str();
    std::istringstream script(c.script);
    std::ostringstream expected;
    ASSERT_EQ(RunCommandLine({"script"}, script, expected, err), 0) << err.str();
    EXPECT_NE(expected.str().find("event Mouse"), std::string::npos);
    EXPECT_EQ(rendered.str(), expected.str());
  }
}

TEST(Render, AFileThatCannotBeWrittenExitsWithOneAndLeavesNothing) {
  testing::TempDir dir;
  EXPECT_EQ(RunCli("render -o " + (dir / "missing" / "t.png").string()), 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  EXPECT_EQ(RunCli("render --state sideways -o " + (dir / "t.png").string()), 2);
  EXPECT_EQ(RunCli("render --set Maximum=3 -o " + (dir / "t.png").string()), 2);
  EXPECT_EQ(RunCli("frobnicate"), 2);
  EXPECT_EQ(RunCli("describe --json"), 0);
}

// Runs `command` under sh; its exit status, with standard error in `err`.
int RunShell(const std::string& command, std::string& err, const testing::TempDir& dir) {
  const std::string errFile = (dir / "stderr.txt").string();
  const int status = std::system(("( " + command + " ) >/dev/null 2>" + errFile).c_str());
  err = testing::ReadFile(errFile);
  std::filesystem::remove(errFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Render, OptionsReachTheSessionAsValuesWhateverTheyHold) {
  testing::TempDir dir;
  testing::WriteFile(dir / "plain.json", "{\"Max\": 10, \"Value\": 7}");
  const std::string plain = (dir / "plain.png").string();
  ASSERT_EQ(RunCli("render --bag " + (dir / "plain.json").string() + " -o " + plain), 0);
  for (const char* name : {"a\"b.json", "a b.json", "\"quoted\".json", "x\" y \"z.json"}) {
    testing::WriteFile(dir / name, "{\"Max\": 10, \"Value\": 7}");
    const std::string png = (dir / "named.png").string();
    std::string err;
    EXPECT_EQ(RunShell(std::string(MOVARIX_CLI) + " render --bag '" + (dir / name).string() +
                           "' -o " + png,
                       err, dir),
              0)
        << name << ": " << err;
    EXPECT_EQ(ReadPng(png).pixels, ReadPng(plain).pixels) << name;
  }
  struct Case {
    std::string option;
    std::string error;
  };
  for (const Case& c : {Case{"--set 'Max=1\"0'", "movarix: not a value: 1\"0\n"},
                        Case{"--set 'Max=\"10\"'", "movarix: not a value: \"10\"\n"},
                        Case{"--set 'Ma\"x=10'", "movarix: unknown property: Ma\"x\n"},
                        Case{"--set 'Max=1 0'", "movarix: not a value: 1 0\n"},
                        Case{"--bag '" + (dir / "missing\"").string() + "'",
                             "movarix: cannot read " + (dir / "missing\"").string() +
                                 ": No such file or directory\n"}}) {
    std::string err;
    EXPECT_EQ(RunShell(std::string(MOVARIX_CLI) + " render " + c.option + " -o " +
                           (dir / "t.png").string(),
                       err, dir),
              2)
        << c.option;
    EXPECT_EQ(err, c.error) << c.option;
  }
}

TEST(Render, AFullDiskExitsWithOneSaysWhyAndKeepsTheOldFile) {
  testing::TempDir dir;
  const std::string file = (dir / "r.png").string();
  testing::WriteFile(file, "old picture");
  std::string err;
  // No byte may be written to a file (ulimit -f 0); SIGXFSZ ignored, so the write fails with
  // EFBIG. Standard error goes through a pipe, which the limit does not bind.
  EXPECT_EQ(RunShell("( ulimit -f 0; trap '' XFSZ; " + std::string(MOVARIX_CLI) + " render -o " +
                         file + " 2>&1; echo \"exit $?\" ) | cat >&2",
                     err, dir),
            0);
  EXPECT_EQ(err, "movarix: cannot write " + file + ": File too large\nexit 1\n");
  EXPECT_EQ(testing::ReadFile(file), "old picture");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Render, AStreamAtThePathGetsThePicture) {
  testing::TempDir dir;
  std::string err;
  EXPECT_EQ(RunShell(std::string(MOVARIX_CLI) + " render -o /dev/stdout | cat > " +
                         (dir / "piped.png").string(),
                     err, dir),
            0);
  EXPECT_EQ(ReadPng((dir / "piped.png").string()).width, 119);
}

// A copy of the tool and its libraries in `folder`, which any user may run wherever the build
// is; the command that runs it.
std::string ToolCopy(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(folder, readable);
  fs::copy_file(MOVARIX_CLI, folder / "movarix");
  std::stringstream libraries(MOVARIX_CLI_LIBRARIES);
  for (std::string library; std::getline(libraries, library, ':');) {
    fs::copy_file(library, folder / fs::path(library).filename());
  }
  for (const auto& e : fs::directory_iterator(folder)) fs::permissions(e.path(), readable);
  return "env LD_LIBRARY_PATH=" + folder.string() + " " + (folder / "movarix").string();
}

TEST(Script, AFileTheUserMayNotWriteIsReportedAndKept) {
  testing::TempDir dir;
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  const std::string bag = (dir / "form.json").string();
  testing::WriteFile(bag, "{}\n");
  std::filesystem::permissions(bag, std::filesystem::perms::owner_read |
                                        std::filesystem::perms::group_read |
                                        std::filesystem::perms::others_read);
  testing::WriteFile(dir / "s.txt", "let Max 100\nsave " + bag + "\n");
  // As root every file is writable: the script then runs as an ordinary user.
  const std::string as =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  std::string err;
  // The build may sit where that user cannot go: a copy of the tool runs instead.
  const std::string tool = ToolCopy(dir / "tool");
  EXPECT_EQ(RunShell(as + tool + " script " + (dir / "s.txt").string(), err, dir), 2);
  EXPECT_EQ(err, "movarix: line 2: cannot write " + bag + ": Permission denied\n");
  EXPECT_EQ(testing::ReadFile(bag), "{}\n");
}

TEST(Script, InputsThatAreNoFilesOrTooLargeAreScriptErrors) {
  testing::TempDir dir;
  std::string err;
  EXPECT_EQ(RunShell(std::string(MOVARIX_CLI) + " script " + dir.Path().string(), err, dir), 2);
  EXPECT_EQ(err, "movarix: cannot read " + dir.Path().string() + ": Is a directory\n");

  // A bag beyond the limit, and a line beyond its limit.
  std::string big = "{\"Max\": 5" + std::string(64 * 1024 * 1024, ' ') + "}";
  testing::WriteFile(dir / "big.json", big);
  struct Case {
    std::string script;
    std::string error;
  };
  for (const Case& c :
       {Case{"load " + dir.Path().string() + "\n",
             "line 1: cannot read " + dir.Path().string() + ": Is a directory"},
        Case{"echo a\nload " + (dir / "big.json").string() + "\n",
             "line 2: cannot read " + (dir / "big.json").string() + ": larger than 64 MiB"},
        Case{"echo a\necho " + std::string(1024 * 1024, 'x') + "\n",
             "line 2: the line is longer than 1 MiB"}}) {
    std::ostringstream out;
    std::ostringstream errors;
    std::istringstream in(c.script);
    Session session(out, {});
    EXPECT_EQ(session.RunAll(in, errors), 2) << c.error;
    EXPECT_EQ(errors.str(), "movarix: " + c.error + "\n");
  }
  // The longest line that is allowed runs.
  std::ostringstream out, errors;
  std::istringstream in("echo " + std::string(1024 * 1024 - 5, 'x') + "\nget Max");
  Session session(out, {});
  EXPECT_EQ(session.RunAll(in, errors), 0) << errors.str();
  EXPECT_EQ(out.str().substr(out.str().size() - 9), "Max = 10\n");
}

}  // namespace
}  // namespace movarix::tool
