// Saving on POSIX systems where a save meets what another user or the system may do: links
// planted in a shared folder, names at the length limit, and a process killed mid-save.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "movarix/host/platform.h"
#include "movarix/host/safe_save.h"
#include "support/temp_dir.h"

namespace movarix::host {
namespace {

namespace fs = std::filesystem;
using movarix::testing::ReadFile;
using movarix::testing::TempDir;
using movarix::testing::WriteFile;

constexpr uid_t kNobody = 65534;

std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
  return names;
}

// The reason of a failed save, or "" when it went through.
std::string SaveFails(const fs::path& path, const std::string& content) {
  try {
    SaveWholeFile(path.string(), content);
    return "";
  } catch (const FileError& e) {
    return e.Reason();
  }
}

// Installs a POSIX file system that keeps its new content as `temporaries` says.
class WithFiles {
 public:
  explicit WithFiles(TemporaryFiles temporaries) : files_(temporaries) {
    Platform p;
    p.files = &files_;
    previous_ = InstallPlatform(p);
  }
  ~WithFiles() { InstallPlatform(previous_); }

 private:
  PosixFileSystem files_;
  Platform previous_;
};

TEST(PosixSave, ALinkInASharedStickyFolderIsFollowedOnlyForItsOwnerOrTheFolders) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a link to another user";
  struct Case {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool followed;
  };
  for (const Case& c : {
           Case{"another user's link in a sticky shared folder", 01777, 0, kNobody, false},
           Case{"the saver's own link there", 01777, 0, 0, true},
           Case{"a link of the folder's owner", 01777, kNobody, kNobody, true},
           Case{"a shared folder without the sticky bit", 0777, 0, kNobody, true},
           Case{"a sticky folder only its group may write", 01775, 0, kNobody, true},
       }) {
    for (TemporaryFiles temporaries :
         {TemporaryFiles::kUnnamedWherePossible, TemporaryFiles::kNamed}) {
      const WithFiles files(temporaries);
      TempDir dir;
      const fs::path shared = dir / "shared";
      fs::create_directories(shared);
      ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, 0), 0);
      ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
      WriteFile(dir / "victim", "old");
      ::chmod((dir / "victim").c_str(), 0600);
      fs::create_directories(dir / "inner");
      WriteFile(dir / "inner" / "victim", "old");
      ::chmod((dir / "inner" / "victim").c_str(), 0600);
      // A link to the file, and a link to a folder with the file in it.
      fs::create_symlink(dir / "victim", shared / "trap");
      fs::create_symlink(dir / "inner", shared / "folder");
      for (const char* link : {"trap", "folder"}) {
        ASSERT_EQ(::lchown((shared / link).c_str(), c.linkOwner, c.linkOwner), 0);
      }
      for (const fs::path& path : {shared / "trap", shared / "folder" / "victim"}) {
        const std::string reason = SaveFails(path, "new");
        const fs::path victim =
            path.filename() == "trap" ? dir / "victim" : dir / "inner" / "victim";
        if (c.followed) {
          EXPECT_EQ(reason, "") << c.name << " " << path;
          EXPECT_EQ(ReadFile(victim), "new") << c.name << " " << path;
        } else {
          EXPECT_EQ(reason, "Permission denied") << c.name << " " << path;
          EXPECT_EQ(ReadFile(victim), "old") << c.name << " " << path;
          struct stat st {};
          ASSERT_EQ(::stat(victim.c_str(), &st), 0);
          EXPECT_EQ(st.st_mode & 07777, 0600u) << c.name;
        }
        // The failure log's append keeps the same rule.
        EXPECT_EQ(PosixFileSystem().AppendToRegularFile(path.string(), "+"), c.followed)
            << c.name << " " << path;
        EXPECT_EQ(ReadFile(victim), c.followed ? "new+" : "old") << c.name << " " << path;
        EXPECT_TRUE(fs::is_symlink(shared / "trap")) << c.name;
        EXPECT_EQ(NamesIn(shared), (std::set<std::string>{"trap", "folder"})) << c.name;
        EXPECT_EQ(NamesIn(dir / "inner"), (std::set<std::string>{"victim"})) << c.name;
      }
    }
  }
}

TEST(PosixSave, NamesUpToTheLimitAreSavedWithNothingBeside) {
  for (TemporaryFiles temporaries :
       {TemporaryFiles::kUnnamedWherePossible, TemporaryFiles::kNamed}) {
    const WithFiles files(temporaries);
    TempDir dir;
    std::vector<std::string> names;
    for (std::size_t length = NAME_MAX - 7; length <= NAME_MAX; ++length) {
      names.push_back(std::string(length, 'n'));
    }
    std::string accented;  // 254 bytes of two-byte characters, one byte short of the limit
    while (accented.size() + 2 <= NAME_MAX) accented += "\xC3\xA9";
    names.push_back(accented);
    for (const std::string& name : names) {
      const std::string what = std::to_string(name.size()) + " bytes";
      EXPECT_EQ(SaveFails(dir / name, "first"), "") << what;   // a new file
      EXPECT_EQ(SaveFails(dir / name, "second"), "") << what;  // replacing it
      EXPECT_EQ(ReadFile(dir / name), "second") << what;
    }
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>(names.begin(), names.end()));

    // Two saves of one long name at once get temporaries of their own.
    const fs::path path = dir / std::string(NAME_MAX, 'n');
    SafeSave first(path.string()), second(path.string());
    first.Write("one");
    second.Write("two");
    first.Commit();
    second.Commit();
    EXPECT_EQ(ReadFile(path), "two");
    EXPECT_EQ(NamesIn(dir.Path()).size(), names.size());
  }
}

// Where the save stops when it is killed.
enum class KilledAt { kOpened, kWritten, kClosed };

TEST(PosixSave, AKilledSaveLeavesTheOldFileAndNothingBeside) {
  for (bool existing : {true, false}) {
    for (KilledAt at : {KilledAt::kOpened, KilledAt::kWritten, KilledAt::kClosed}) {
      const std::string what = std::string(existing ? "replacing" : "new") + " step " +
                               std::to_string(static_cast<int>(at));
      TempDir dir;
      const fs::path path = dir / "f";
      if (existing) WriteFile(path, "old");
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        PosixFileSystem files;
        std::unique_ptr<FileWriter> writer = files.CreateWriter(path.string());
        if (at != KilledAt::kOpened) {
          writer->Write(std::string(1 << 20, 'x'));
          writer->Flush();
        }
        if (at == KilledAt::kClosed) writer->Close();
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
      }
      ::close(ready[1]);
      char byte = 0;
      EXPECT_EQ(::read(ready[0], &byte, 1), 1) << what;
      ::close(ready[0]);
      ::kill(child, SIGKILL);
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status)) << what;
      if (existing) {
        EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"f"})) << what;
        EXPECT_EQ(ReadFile(path), "old") << what;
      } else {
        EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{})) << what;
      }
    }
  }
}

}  // namespace
}  // namespace movarix::host
