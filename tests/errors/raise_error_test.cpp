/*
 * Follows a failure from its message text to the log file and on to an external handler or the
 * message box. The first tests check the text, the log path and the reading of the setting on
 * their own; the Reporting tests make a Procedure fail and look at the results. The log is written
 * before a handler is tried, and the box appears when no handler takes the report. Settings,
 * registrations and most logs live in a temporary folder that the fixture sets up before the host.
 */
#include "movarix/errors/raise_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <vector>

#include "movarix/errors/failure.h"
#include "movarix/errors/ombrel_error_handler.h"
#include "movarix/headless/headless_host.h"
#include "movarix/host/version.h"
#include "support/temp_dir.h"

namespace movarix::errors {
namespace {

using movarix::testing::ReadFile;
using movarix::testing::ScopedEnv;
using movarix::testing::TempDir;
using movarix::testing::WriteFile;

const std::string kVersion = std::to_string(host::kVersionMajor) + "." +
                             std::to_string(host::kVersionMinor) + "." +
                             std::to_string(host::kVersionRevision);

// Procedure catches the raised error and reports it, so this returns normally; proc and line come
// back in the report as "line/proc".
void FailIn(std::string_view proc, Long line) {
  Procedure p({"Benutzersteuerelement", "Tavrin"}, proc);
  p(line, [] { Raise(ErrorNumber::Overflow); });
}

// The message has no line break after the version; BuildLogRecord adds it when the text goes into
// the log.
TEST(Report, SixLinesJoinedByCrLf) {
  EXPECT_EQ(BuildMessage(6, "Overflow", "S_MouseMove", 30, "Benutzersteuerelement", "Tavrin",
                         host::LibraryAppInfo()),
            "Error no.: 6\r\n"
            "Error description: Overflow\r\n"
            "Project: Movarix\r\n"
            "Module: Benutzersteuerelement Tavrin\r\n"
            "Line/Procedure: 30/S_MouseMove\r\n"
            "Version: " +
                kVersion);
}

TEST(Report, LogRecordEndsWithThirtyDashes) {
  EXPECT_EQ(BuildLogRecord("a\r\nb", "12/22/26 10:00:00"),
            "12/22/26 10:00:00\r\na\r\nb\r\n------------------------------\r\n");
}

TEST(LogPath, FromTheErrorLogSetting) {
  host::AppInfo app;
  app.Path = "/opt/movarix/lib";
  struct Case {
    const char* setting;
    const char* path;
  };
  // A blank setting gives an empty path, which means no log. The *app* mark is matched in lower
  // case only, so *APP* is taken as an ordinary folder name. A separator is added only where the
  // setting does not end in one.
  for (const Case& c : {Case{"", ""},
                        {"   ", ""},
                        {"*app*", "/opt/movarix/lib/OmbrelError.txt"},
                        {"*APP*", "*APP*/OmbrelError.txt"},
                        {"/var/log", "/var/log/OmbrelError.txt"},
                        {"/var/log/", "/var/log/OmbrelError.txt"}}) {
    EXPECT_EQ(LogFilePath(c.setting, app), c.path) << '"' << c.setting << '"';
  }
}

class RegValue : public ::testing::Test {
 protected:
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  std::string Read() {
    return GetRegValue(host, host::SettingsRoot::CurrentUser, "Software\\Ombrel", "ErrorLog");
  }
};

// Anything that cannot be read as fitting text gives an empty string, the same as a missing
// setting. 1023 characters are the most that fit; 1024 give nothing at all, not a shortened text.
TEST_F(RegValue, TextUpToItsFirstZeroAndOnlyWhenItFitsTheBuffer) {
  EXPECT_EQ(Read(), "");
  // The explicit length 9 keeps the zero and the text after it: 4 + 1 + 4 characters. Without it
  // the string would end at the zero and the test would prove nothing.
  host.SetTextSetting("Software\\Ombrel", "ErrorLog", std::string("/tmp\0junk", 9));
  EXPECT_EQ(Read(), "/tmp");
  host.SetTextSetting("Software\\Ombrel", "ErrorLog", std::string(1023, 'a'));
  EXPECT_EQ(Read().size(), 1023u);
  host.SetTextSetting("Software\\Ombrel", "ErrorLog", std::string(1024, 'a'));
  EXPECT_EQ(Read(), "");
  host.SetSetting("Software\\Ombrel", "ErrorLog", {host::SettingType::Dword, "\x02\x01\0\0"});
  EXPECT_EQ(Read(), "");
  host.SetSetting("Software\\Ombrel", "ErrorLog", {host::SettingType::ExpandText, "$HOME"});
  // The variable comes back as written; reading does not expand it.
  EXPECT_EQ(Read(), "$HOME");
}

class Reporting : public ::testing::Test {
 protected:
  // Writing this file is what makes the log folder exist. The reports do not create a missing
  // folder themselves.
  Reporting() { WriteFile(dir / "log" / ".keep", ""); }
  ~Reporting() override { SetSilentSwitch(kFalse); }

  void SetLog(const std::string& setting) {
    host.SetTextSetting("Software\\Ombrel", "ErrorLog", setting);
  }
  std::string LogText() { return ReadFile(dir / "log" / "OmbrelError.txt"); }

  // The order of these members matters: config needs the path of dir, and host must be built after
  // the variable points there. They are destroyed in reverse, so the folder goes last.
  TempDir dir;
  ScopedEnv config{movarix::testing::kUserConfigVariable, (dir / "config").string()};
  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = true}};
};

TEST_F(Reporting, TwoFailuresGiveTwoRecordsAndTwoMessageBoxes) {
  SetLog((dir / "log").string());  // no trailing separator
  FailIn("S_MouseMove", 30);
  FailIn("Value", 20);
  // The group repeated three times takes the description, project and module lines. A dot does not
  // match a line break, so a record with a missing or extra line is not counted.
  const std::regex record(
      "[^\r\n]+ [^\r\n]+\r\nError no\\.: 6\r\n(.*\r\n){3}Line/Procedure: (30/S_MouseMove|20/Value)"
      "\r\nVersion: [0-9.]+\r\n-{30}\r\n");
  const std::string log = LogText();
  const auto begin = std::sregex_iterator(log.begin(), log.end(), record);
  EXPECT_EQ(std::distance(begin, std::sregex_iterator()), 2) << log;
  EXPECT_EQ(host.MessageBoxes().size(), 2u);
}

TEST_F(Reporting, TrailingSeparatorIsNotDoubled) {
  SetLog((dir / "log").string() + "/");
  FailIn("Min", 10);
  EXPECT_NE(LogText().find("Line/Procedure: 10/Min"), std::string::npos);
}

TEST_F(Reporting, BlanksOrAMissingFolderMeanNoLogButTheBoxStillShows) {
  for (const std::string& setting : {std::string("   "), (dir / "nowhere").string()}) {
    // Boxes add up in the host, so they are cleared to count one for this setting alone.
    host.ClearMessageBoxes();
    SetLog(setting);
    FailIn("Max", 10);
    EXPECT_EQ(host.MessageBoxes().size(), 1u) << setting;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
  EXPECT_FALSE(std::filesystem::exists(dir / "log" / "OmbrelError.txt"));
}

TEST_F(Reporting, AppMeansTheFolderOfTheLibraryFile) {
  const auto log = std::filesystem::path(host::LibraryAppInfo().Path) / "OmbrelError.txt";
  // This folder is not temporary. A log left by an earlier run could satisfy the search below, so
  // it is removed first and again at the end.
  std::filesystem::remove(log);
  SetLog("*app*");
  FailIn("TickStyle", 40);
  EXPECT_NE(ReadFile(log).find("Line/Procedure: 40/TickStyle"), std::string::npos);
#ifdef _WIN32
  EXPECT_EQ(host::LibraryAppInfo().FileName, "Movarix.dll");
#else
  // Only the start of the name is compared, which leaves room for a version suffix after .so.
  EXPECT_EQ(host::LibraryAppInfo().FileName.rfind("libMovarix.so", 0), 0u);
#endif
  EXPECT_EQ(host::LibraryAppInfo().Title, "Movarix");  // the file's name without lib and extensions
  std::filesystem::remove(log);
}

TEST_F(Reporting, RegisteredExternalHandlerTakesTheReportInsteadOfTheBox) {
  const auto out = dir / "handler.txt";
  ScopedEnv handlerOut("MOVARIX_TEST_HANDLER_OUT", out.string());
  // A component is registered by a file that bears its name and holds the path of the library to
  // load.
  WriteFile(dir / "config" / "ombrel" / "components" / "OmbrelErrorHandler.ErrorHandler",
            std::string(MOVARIX_TEST_HANDLER) + "\n");
  SetLog((dir / "log").string());
  FailIn("S_MouseDown", 30);
  EXPECT_TRUE(host.MessageBoxes().empty());
  // The handler writes one line of the values it received: program path, project with version,
  // error number, description, procedure, line and the two parts of the module name.
  EXPECT_EQ(ReadFile(out), host::GetHostExePath() + "|Movarix " + kVersion +
                               "|6|Overflow|S_MouseDown|30|Benutzersteuerelement|Tavrin\n");
  EXPECT_NE(LogText().find("30/S_MouseDown"), std::string::npos);  // logged first in any case

  // A handler that reports failure leaves the message box to the library.
  ScopedEnv result("MOVARIX_TEST_HANDLER_RESULT", "1");
  FailIn("S_MouseDown", 30);
  EXPECT_EQ(host.MessageBoxes().size(), 1u);
}

TEST_F(Reporting, UnusableRegistrationsAreIgnored) {
  const auto registration =
      dir / "config" / "ombrel" / "components" / "OmbrelErrorHandler.ErrorHandler";
  WriteFile(dir / "not-a-library.so", "text");
  // A relative path, a missing file, a file that is no library and an empty line: for these the
  // failure still has to reach the user through the box.
  for (const std::string& path : {std::string("relative/handler.so"), (dir / "missing.so").string(),
                                  (dir / "not-a-library.so").string(), std::string("")}) {
    host.ClearMessageBoxes();
    WriteFile(registration, path + "\n");
    FailIn("Value", 10);
    EXPECT_EQ(host.MessageBoxes().size(), 1u) << path;
  }
}

// Here the library is a separate build that lacks the function the loader looks for, so the report
// falls back to the box.
TEST_F(Reporting, AHandlerWithoutTheEntryPointIsIgnored) {
  WriteFile(dir / "config" / "ombrel" / "components" / "OmbrelErrorHandler.ErrorHandler",
            std::string(MOVARIX_TEST_NO_ENTRY_HANDLER) + "\n");
  FailIn("Value", 10);
  EXPECT_EQ(host.MessageBoxes().size(), 1u);
}

// Covers a file where the folder should be, a folder that occupies the log's own name, and a
// dangling link. Logging gives up on them without stopping the report.
TEST_F(Reporting, ALogFolderThatCannotTakeTheLogMeansNoLog) {
  WriteFile(dir / "a-file", "x");
  std::filesystem::create_directories(dir / "locked");
  std::filesystem::create_directories(dir / "locked" / "OmbrelError.txt");  // a folder in the way
  std::vector<std::string> folders{(dir / "a-file").string(), (dir / "locked").string()};
  // A link to nowhere, where the file system has symbolic links (Wine's has none).
  std::error_code noLinks;
  // This overload returns the error instead of throwing, so the link case is left out where links
  // cannot be made.
  std::filesystem::create_symlink(dir / "gone", dir / "dangling", noLinks);
  if (!noLinks) folders.push_back((dir / "dangling").string());
  for (const std::string& folder : folders) {
    host.ClearMessageBoxes();
    SetLog(folder);
    FailIn("Max", 10);
    EXPECT_EQ(host.MessageBoxes().size(), 1u) << folder;
  }
  // Trying to log through the dangling link must not create its target.
  EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "locked" / "OmbrelError.txt"));
}

TEST_F(Reporting, InProcessHandlerThatThrowsFallsBackToTheBox) {
  struct Throwing : ErrorHandlerComponent {
    void RaiseError(const std::string&, const host::AppInfo&, Long&, std::string&, std::string&,
                    Long&, std::string&, std::string&) override {
      throw std::runtime_error("handler failed");
    }
  };
  // Registers a handler object under the component name directly, without a file or library. Its
  // exception must not leave FailIn; the box takes over as it does for a handler that reports
  // failure.
  host.RegisterComponent(OMBREL_ERROR_HANDLER_NAME, [] { return std::make_shared<Throwing>(); });
  FailIn("Value", 10);
  EXPECT_EQ(host.MessageBoxes().size(), 1u);
}

}  // namespace
}  // namespace movarix::errors
