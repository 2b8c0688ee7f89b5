// Every writer (the command line's save and PNG output, SpEv's TextSave and ListSave) against
// whatever may stand at the path, against full disks and against failing host operations.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <set>

#include "movarix/errors/error_object.h"
#include "movarix/utility/list_object.h"
#include "movarix/utility/spev.h"
#include "script.h"
#include "support/temp_dir.h"

namespace movarix::tool {
namespace {

namespace fs = std::filesystem;
using movarix::testing::ReadFile;
using movarix::testing::TempDir;
using movarix::testing::WriteFile;

// One writer: saves at `path` and returns the reason of a failure, or nothing.
struct Writer {
  const char* name;
  std::function<std::optional<std::string>(Session&, const std::string&)> save;
  std::function<bool(const std::string&)> isNew;  // whether content is what it writes
};

std::optional<std::string> Run(Session& session, const std::string& line) {
  try {
    session.Run(line);
    return std::nullopt;
  } catch (const ScriptError& e) {
    return std::string(e.what());
  }
}

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"save", [](Session& s, const std::string& path) { return Run(s, "save \"" + path + "\""); },
       [](const std::string& c) { return c.find("\"Max\": 100") != std::string::npos; }},
      {"render",
       [](Session& s, const std::string& path) { return Run(s, "render \"" + path + "\""); },
       [](const std::string& c) { return c.rfind("\x89PNG", 0) == 0; }},
      {"surface",
       [](Session& s, const std::string& path) { return Run(s, "surface \"" + path + "\""); },
       [](const std::string& c) { return c.rfind("\x89PNG", 0) == 0; }},
      {"TextSave",
       [](Session&, const std::string& path) -> std::optional<std::string> {
         SpEv().TextSave(path, std::string(200, 't'));
         return std::nullopt;
       },
       [](const std::string& c) { return c == std::string(200, 't') + "\r\n"; }},
      {"ListSave",
       [](Session&, const std::string& path) -> std::optional<std::string> {
         auto list = std::make_shared<utility::StringList>(std::vector<std::string>(50, "item"));
         SpEv().ListSave(Variant::FromObject(list), path);
         return std::nullopt;
       },
       [](const std::string& c) { return c.size() == 50 * 6 && c.rfind("item\r\n", 0) == 0; }},
  };
  return writers;
}

class SaveTargets : public ::testing::Test {
 protected:
  SaveTargets() {
    Error().SetSilentError(kFalse);
    session.Run("let Max 100");
    session.Form().Site().Host().onMessageBox = [this](const headless::RecordedMessageBox& b) {
      boxes.push_back(b.text);
    };
  }
  ~SaveTargets() override { Error().SetSilentError(kFalse); }

  // Saves with `w`; the reason of a failure (a script error or a SpEv report), or nothing.
  std::optional<std::string> Save(const Writer& w, const std::string& path) {
    const std::size_t before = boxes.size();
    std::optional<std::string> error = w.save(session, path);
    if (!error && boxes.size() > before) error = boxes.back();  // a report of SpEv
    return error;
  }
  // The names in the folder.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path())) names.insert(e.path().filename());
    return names;
  }

  std::ostringstream out;
  Session session{out, {}};
  std::vector<std::string> boxes;
  TempDir dir;
};

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST_F(SaveTargets, ARegularFileIsReplacedKeepingItsModeAndNothingBeside) {
  struct Case {
    const char* name;
    mode_t mode;
  };
  for (const Writer& w : Writers()) {
    for (const Case& c : {Case{"plain", 0644}, Case{"private", 0600}, Case{"shared", 0664}}) {
      const fs::path file = dir / c.name;
      WriteFile(file, "old");
      ::chmod(file.c_str(), c.mode);
      EXPECT_EQ(Save(w, file.string()), std::nullopt) << w.name << " " << c.name;
      EXPECT_TRUE(w.isNew(ReadFile(file))) << w.name << " " << c.name;
      EXPECT_EQ(ModeOf(file), c.mode) << w.name << " " << c.name;
    }
    EXPECT_EQ(Names(), (std::set<std::string>{"plain", "private", "shared"})) << w.name;
    for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
  }
}

TEST_F(SaveTargets, AnotherUsersFileKeepsItsOwnerWhereTheUserMayKeepIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
  for (const Writer& w : Writers()) {
    const fs::path file = dir / "theirs";
    WriteFile(file, "old");
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ::chmod(file.c_str(), 0640);
    EXPECT_EQ(Save(w, file.string()), std::nullopt) << w.name;
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u) << w.name;
    EXPECT_EQ(st.st_gid, 65534u) << w.name;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << w.name;
    EXPECT_TRUE(w.isNew(ReadFile(file))) << w.name;
  }
}

TEST_F(SaveTargets, ALinkIsFollowedAndStaysALink) {
  for (const Writer& w : Writers()) {
    fs::create_directories(dir / "real");
    WriteFile(dir / "real" / "target", "old");
    fs::create_symlink("real/target", dir / "link");  // relative
    fs::create_symlink(dir / "link", dir / "link2");  // a link to a link
    fs::create_symlink(dir / "real" / "new", dir / "dangling");
    for (const char* name : {"link", "link2"}) {
      WriteFile(dir / "real" / "target", "old");
      EXPECT_EQ(Save(w, (dir / name).string()), std::nullopt) << w.name << " " << name;
      EXPECT_TRUE(fs::is_symlink(dir / name)) << w.name << " " << name;
      EXPECT_TRUE(w.isNew(ReadFile(dir / "real" / "target"))) << w.name << " " << name;
    }
    // A link that leads nowhere yet: the file it names is created.
    EXPECT_EQ(Save(w, (dir / "dangling").string()), std::nullopt) << w.name;
    EXPECT_TRUE(fs::is_symlink(dir / "dangling")) << w.name;
    EXPECT_TRUE(w.isNew(ReadFile(dir / "real" / "new"))) << w.name;
    EXPECT_EQ(Names(), (std::set<std::string>{"real", "link", "link2", "dangling"})) << w.name;
    fs::remove_all(dir / "real");
    for (const char* name : {"link", "link2", "dangling"}) fs::remove(dir / name);
  }
}

TEST_F(SaveTargets, APipeWithAReaderGetsTheStreamAndStaysAPipe) {
  const fs::path fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const Writer& w : Writers()) {
    auto reader = std::async(std::launch::async, [&] { return ReadFile(fifo); });
    // The reader opens its end first; a save never waits for one.
    std::optional<std::string> error;
    for (int attempt = 0; attempt < 500; ++attempt) {
      error = Save(w, fifo.string());
      if (!error) break;
      boxes.clear();
      ::usleep(10000);
    }
    EXPECT_EQ(error, std::nullopt) << w.name;
    ASSERT_EQ(reader.wait_for(std::chrono::seconds(10)), std::future_status::ready) << w.name;
    EXPECT_TRUE(w.isNew(reader.get())) << w.name;
    EXPECT_TRUE(fs::is_fifo(fifo)) << w.name;
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"pipe"}));
}

TEST_F(SaveTargets, WhatCannotBeWrittenIsReportedAndLosesNothing) {
  fs::create_directories(dir / "folder" / "inside");
  const fs::path fifo = dir / "lonely-pipe";  // nobody reads it
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    fs::path path;
    const char* reason;  // in the command line's message
  };
  for (const Writer& w : Writers()) {
    for (const Case& c : {Case{dir / "folder", "Is a directory"},
                          Case{dir / "missing" / "file", "No such file or directory"},
                          Case{fifo, "nothing reads from it"}}) {
      boxes.clear();
      const std::optional<std::string> error = Save(w, c.path.string());
      ASSERT_NE(error, std::nullopt) << w.name << " " << c.path;
      if (std::string(w.name) == "TextSave" || std::string(w.name) == "ListSave") {
        // SpEv reports the open (statement 10) as a Path/File access error.
        EXPECT_NE(error->find("Error no.: 75\r\n"), std::string::npos) << *error;
        EXPECT_NE(error->find("Line/Procedure: 10/"), std::string::npos) << *error;
      } else {
        EXPECT_EQ(*error, "cannot write " + c.path.string() + ": " + c.reason);
      }
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder" / "inside")) << w.name;
    EXPECT_TRUE(fs::is_fifo(fifo)) << w.name;
    EXPECT_EQ(Names(), (std::set<std::string>{"folder", "lonely-pipe"})) << w.name;
  }
}

TEST_F(SaveTargets, NeighboursNamedLikeTemporaryFilesAreLeftAlone) {
  const std::vector<std::string> neighbours = {"f.partial", ".f.partial", ".f.XXXXXX", ".f.tmp",
                                               "f~",        ".f.000000",  "f.tmp"};
  for (const Writer& w : Writers()) {
    for (const std::string& n : neighbours) WriteFile(dir / n, "mine: " + n);
    WriteFile(dir / "f", "old");
    EXPECT_EQ(Save(w, (dir / "f").string()), std::nullopt) << w.name;
    for (const std::string& n : neighbours) EXPECT_EQ(ReadFile(dir / n), "mine: " + n) << n;
    EXPECT_EQ(Names().size(), neighbours.size() + 1) << w.name;
  }
}

TEST_F(SaveTargets, NamesAtTheLengthLimitAreWritten) {
  for (const Writer& w : Writers()) {
    for (std::size_t length : {248u, 251u, 255u}) {
      const fs::path file = dir / std::string(length, 'l');
      EXPECT_EQ(Save(w, file.string()), std::nullopt) << w.name << " " << length;
      EXPECT_TRUE(w.isNew(ReadFile(file))) << w.name << " " << length;
    }
    EXPECT_EQ(Names().size(), 3u) << w.name;
    for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
  }
}

// A file-size limit as a full disk: writes past it fail (SIGXFSZ ignored, as a careful program
// ignores it) and the old file must survive.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

TEST_F(SaveTargets, AFullDiskLeavesTheOldFileByteForByte) {
  const std::string old(5, 'o');
  for (const Writer& w : Writers()) {
    for (bool silent : {false, true}) {
      WriteFile(dir / "f", old);
      Error().SetSilentError(ToBoolean(silent));
      boxes.clear();
      std::optional<std::string> error;
      {
        const FileSizeLimit limit(8);
        error = Save(w, (dir / "f").string());
      }
      Error().SetSilentError(kFalse);
      EXPECT_EQ(ReadFile(dir / "f"), old) << w.name << " silent " << silent;
      EXPECT_EQ(Names(), (std::set<std::string>{"f"})) << w.name << " silent " << silent;
      const bool library = std::string(w.name) == "TextSave" || std::string(w.name) == "ListSave";
      if (!library) {
        ASSERT_NE(error, std::nullopt) << w.name;
        EXPECT_EQ(*error, "cannot write " + (dir / "f").string() + ": File too large");
      } else if (silent) {
        EXPECT_EQ(error, std::nullopt) << w.name;  // skipped, and nothing committed
      } else {
        ASSERT_NE(error, std::nullopt) << w.name;
        EXPECT_NE(error->find("Error no.: 75\r\n"), std::string::npos) << *error;
      }
    }
  }
}

TEST_F(SaveTargets, EachFailingFileOperationLeavesTheOldFile) {
  headless::FaultInjector& faults = session.Form().Site().Host().Faults();
  for (const Writer& w : Writers()) {
    for (const char* operation :
         {"File.Open", "File.Write", "File.Flush", "File.Close", "File.Rename"}) {
      for (bool silent : {false, true}) {
        WriteFile(dir / "f", "old");
        Error().SetSilentError(ToBoolean(silent));
        boxes.clear();
        faults.FailOperation(operation);
        const std::optional<std::string> error = Save(w, (dir / "f").string());
        faults.Clear();
        Error().SetSilentError(kFalse);
        const std::string what = std::string(w.name) + " " + operation + (silent ? " silent" : "");
        EXPECT_EQ(ReadFile(dir / "f"), "old") << what;
        EXPECT_EQ(Names(), (std::set<std::string>{"f"})) << what;
        if (!silent) {
          ASSERT_NE(error, std::nullopt) << what;
          EXPECT_NE(error->find(operation), std::string::npos) << *error;
        }
      }
    }
    // Without a fault the same save goes through.
    EXPECT_EQ(Save(w, (dir / "f").string()), std::nullopt) << w.name;
    EXPECT_TRUE(w.isNew(ReadFile(dir / "f"))) << w.name;
  }
}

}  // namespace
}  // namespace movarix::tool
