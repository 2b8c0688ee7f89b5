// SafeSave on the platform's own file system (POSIX, or Windows under Wine): a save replaces a
// regular file only once it is whole, leaves nothing beside it, and any failing step keeps the
// old file byte for byte. The readers take regular files only when asked to.
#include "movarix/host/safe_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "movarix/host/fault_gate.h"
#include "movarix/host/platform.h"
#include "support/temp_dir.h"

namespace movarix::host {
namespace {

namespace fs = std::filesystem;
using movarix::testing::ReadFile;
using movarix::testing::TempDir;
using movarix::testing::WriteFile;

// Fails the one operation it is told to.
class FailOne final : public FaultGate {
 public:
  void Enter(std::string_view operation) override {
    if (operation == failing) Raise(ErrorNumber::PathFileAccessError);
  }
  std::string failing;
};

class SafeSaveTest : public ::testing::Test {
 protected:
  SafeSaveTest() {
    Platform p;
    p.gate = &gate;
    previous_ = InstallPlatform(p);
  }
  ~SafeSaveTest() override { InstallPlatform(previous_); }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path()))
      names.insert(e.path().filename().string());
    return names;
  }
  std::string At(const std::string& name) const { return (dir / name).string(); }
  FileSystem& Files() { return *CurrentPlatform().files; }

  TempDir dir;
  FailOne gate;

 private:
  Platform previous_;
};

TEST_F(SafeSaveTest, ARegularFileIsReplacedWholeAndANewOneCreatedWithNothingBeside) {
  WriteFile(dir / "old.txt", "the old content, longer than the new");
  SaveWholeFile(At("old.txt"), "new");
  SaveWholeFile(At("fresh.txt"), std::string(200 * 1024, 'x'));  // beyond one write buffer
  EXPECT_EQ(ReadFile(dir / "old.txt"), "new");
  EXPECT_EQ(ReadFile(dir / "fresh.txt"), std::string(200 * 1024, 'x'));
  EXPECT_EQ(Names(), (std::set<std::string>{"fresh.txt", "old.txt"}));
}

// Names up to the longest one a folder holds (255 characters on both platforms' usual file
// systems), new and replaced: the temporary beside them must fit too.
TEST_F(SafeSaveTest, NamesUpToTheLongestAFolderHoldsAreSavedWithNothingBeside) {
  std::set<std::string> names;
  for (std::size_t length = 240; length <= 255; ++length) {
    const std::string name(length, 'n');
    const std::string what = std::to_string(length) + " characters";
    ASSERT_NO_THROW(SaveWholeFile(At(name), "first")) << what;   // a new file
    ASSERT_NO_THROW(SaveWholeFile(At(name), "second")) << what;  // replacing it
    EXPECT_EQ(ReadFile(dir / name), "second") << what;
    names.insert(name);
  }
  EXPECT_EQ(Names(), names);
}

TEST_F(SafeSaveTest, EachFailingStepOrAnUncommittedSaveKeepsTheOldFile) {
  for (const char* operation :
       {"File.Open", "File.Write", "File.Flush", "File.Close", "File.Rename", ""}) {
    WriteFile(dir / "f", "old");
    gate.failing = operation;
    try {
      SafeSave save(At("f"));
      save.Write("new content");
      if (*operation != '\0') {  // else destroyed without a commit
        save.Commit();
        ADD_FAILURE() << operation << ": no failure";
      }
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Number(), 75) << operation;
    }
    gate.failing.clear();
    EXPECT_EQ(ReadFile(dir / "f"), "old") << operation;
    EXPECT_EQ(Names(), (std::set<std::string>{"f"})) << operation;
  }
  // A write that failed spoils the save even when the caller commits anyway.
  WriteFile(dir / "f", "old");
  SafeSave save(At("f"));
  gate.failing = "File.Write";
  EXPECT_THROW(save.Write("lost"), RuntimeError);
  gate.failing.clear();
  save.Write("rest");
  EXPECT_THROW(save.Commit(), FileError);
  EXPECT_EQ(ReadFile(dir / "f"), "old");
}

TEST_F(SafeSaveTest, WhatCannotBeWrittenIsAnAccessErrorAndLosesNothing) {
  fs::create_directories(dir / "folder");
  struct Case {
    std::string path;
    FileProblem problem;
  };
  for (const Case& c :
       {Case{At("folder"), FileProblem::kFolder}, Case{At("missing") + "/f", FileProblem::kMissing},
        Case{"", FileProblem::kMissing}}) {
    try {
      SaveWholeFile(c.path, "x");
      ADD_FAILURE() << c.path << ": saved";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Problem(), c.problem) << c.path;
      EXPECT_EQ(e.Number(), 75) << c.path;
      EXPECT_FALSE(e.Reason().empty()) << c.path;
    }
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(SafeSaveTest, ReadingTakesWholeRegularFilesWithinTheLimit) {
  WriteFile(dir / "f", "12345");
  fs::create_directories(dir / "folder");
  EXPECT_EQ(Files().ReadFile(At("f"), 5, ReadFrom::kRegularFile), "12345");
  EXPECT_TRUE(Files().IsRegularFile(At("f")));
  EXPECT_FALSE(Files().IsRegularFile(At("folder")));
  EXPECT_FALSE(Files().IsRegularFile(At("none")));
  struct Case {
    std::string path;
    std::size_t limit;
    FileProblem problem;
    std::int32_t number;
  };
  for (const Case& c : {Case{At("f"), 4, FileProblem::kTooLarge, 75},
                        Case{At("none"), 10, FileProblem::kMissing, 53},
                        Case{At("folder"), 10, FileProblem::kFolder, 75}}) {
    try {
      Files().ReadFile(c.path, c.limit, ReadFrom::kRegularFile);
      ADD_FAILURE() << c.path << ": read";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Problem(), c.problem) << c.path;
      EXPECT_EQ(e.Number(), c.number) << c.path;
    }
  }
}

TEST_F(SafeSaveTest, AppendingCreatesAndExtendsRegularFilesOnly) {
  EXPECT_TRUE(Files().AppendToRegularFile(At("log"), "one\n"));
  EXPECT_TRUE(Files().AppendToRegularFile(At("log"), "two\n"));
  EXPECT_EQ(ReadFile(dir / "log"), "one\ntwo\n");
  fs::create_directories(dir / "folder");
  EXPECT_FALSE(Files().AppendToRegularFile(At("folder"), "x"));
  EXPECT_FALSE(Files().AppendToRegularFile(At("missing") + "/log", "x"));
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
}  // namespace movarix::host
