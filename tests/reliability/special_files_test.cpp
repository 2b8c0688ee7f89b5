// Readers that meet a named pipe where a file should be: the error log, the handler's
// registration, the settings file and a sound file. Each returns at once, as if the file were
// missing; a pipe never blocks the library.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "movarix/desktop/canberra_sound.h"
#include "movarix/errors/failure.h"
#include "movarix/errors/ombrel_error_handler.h"
#include "movarix/headless/headless_host.h"
#include "support/temp_dir.h"

namespace movarix {
namespace {

namespace fs = std::filesystem;
using movarix::testing::ScopedEnv;
using movarix::testing::TempDir;

void FailIn(std::string_view proc) {
  errors::Procedure p({"Benutzersteuerelement", "Tavrin"}, proc);
  p(10, [] { Raise(ErrorNumber::Overflow); });
}

// Runs `action`; true when it returned within a few seconds. One that blocks on the pipe is
// released by opening the pipe's other ends, so the test ends either way.
bool ReturnsInTime(const std::function<void()>& action, const fs::path& fifo) {
  auto done = std::async(std::launch::async, action);
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
  for (int attempt = 0;
       attempt < 100 && done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready;
       ++attempt) {
    const int r = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) ::close(w);
    if (r >= 0) ::close(r);
  }
  return false;
}

TEST(SpecialFiles, APipeWhereAFileIsReadMeansNoFile) {
  ::signal(SIGPIPE, SIG_IGN);  // a released writer must not end the test
  struct Case {
    const char* what;
    fs::path file;  // under the scratch folder
    bool sound;
  };
  for (const Case& c :
       {Case{"the error log", "log/OmbrelError.txt", false},
        Case{"the handler's registration",
             fs::path("config/ombrel/components") / OMBREL_ERROR_HANDLER_NAME, false},
        Case{"the settings file", "config/ombrel/settings.json", false},
        Case{"a sound file", "sounds/ding.wav", true}}) {
    TempDir dir;
    const fs::path fifo = dir / c.file.string();
    fs::create_directories(fifo.parent_path());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << c.what;
    const ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    headless::HeadlessHost host({.userSettingsFile = true, .userComponents = true});
    host.SetTextSetting("Software\\Ombrel", "ErrorLog", (dir / "log").string());
    if (c.sound) {
      desktop::CanberraSound sound;
      EXPECT_TRUE(ReturnsInTime([&] { sound.PlaySound(fifo.string()); }, fifo)) << c.what;
    } else {
      EXPECT_TRUE(ReturnsInTime([] { FailIn("Max"); }, fifo)) << c.what;
      EXPECT_EQ(host.MessageBoxes().size(), 1u) << c.what;  // the report still shows
    }
    EXPECT_TRUE(fs::is_fifo(fifo)) << c.what;
  }
}

TEST(SpecialFiles, APipeAsTheLogWithAReaderTakesNoRecord) {
  TempDir dir;
  const fs::path fifo = dir / "OmbrelError.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  headless::HeadlessHost host({.userSettingsFile = false, .userComponents = false});
  host.SetTextSetting("Software\\Ombrel", "ErrorLog", dir.Path().string());
  FailIn("Max");
  char buf[16];
  EXPECT_LE(::read(reader, buf, sizeof buf), 0);  // nothing was written into the pipe
  ::close(reader);
  EXPECT_EQ(host.MessageBoxes().size(), 1u);
}

}  // namespace
}  // namespace movarix
