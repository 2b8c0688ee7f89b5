// The web host's files in memory, through the library's users of the platform's files: SpEv's
// text and list files and its file test, saves that replace a file only once complete, and the
// failure log's appending.
#include "memory_files.h"

#include <gtest/gtest.h>

#include "movarix/errors/error_object.h"
#include "movarix/headless/headless_host.h"
#include "movarix/host/safe_save.h"
#include "movarix/utility/list_object.h"
#include "movarix/utility/spev.h"

namespace movarix::web {
namespace {

class MemoryFiles : public ::testing::Test {
 protected:
  MemoryFiles() {
    host::Platform platform = host::CurrentPlatform();
    platform.files = &files;
    scoped.emplace(platform);
  }
  // The number of the last report ("" when there was none), then no reports.
  std::string LastNumber() {
    const auto& boxes = host.MessageBoxes();
    std::string number;
    if (!boxes.empty()) {
      const std::string& text = boxes.back().text;
      const auto at = text.find("Error no.: ");
      if (at != std::string::npos) number = text.substr(at + 11, text.find('\r', at) - at - 11);
    }
    host.ClearMessageBoxes();
    return number;
  }

  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  MemoryFileSystem files;
  std::optional<host::ScopedPlatform> scoped;
  SpEv spev;
};

TEST_F(MemoryFiles, TextFilesSaveAndReadBackByAnySpellingOfTheirPath) {
  spev.TextSave("/tmp/a.txt", "abc");
  EXPECT_EQ(LastNumber(), "");
  for (const char* path :
       {"/tmp/a.txt", "tmp/a.txt", "//tmp/./a.txt", "/home/../tmp/a.txt", "/../tmp/a.txt"}) {
    EXPECT_EQ(spev.TextRead(path), "abc\r\n") << path;
    EXPECT_EQ(LastNumber(), "") << path;
  }
  spev.TextSave("b.txt", std::string("x\0y", 3));  // a relative path starts at the root
  EXPECT_EQ(spev.TextRead("/b.txt"), std::string("x\0y\r\n", 5));
  spev.TextSave("/tmp/a.txt", "new");
  EXPECT_EQ(spev.TextRead("/tmp/a.txt"), "new\r\n");
  EXPECT_EQ(LastNumber(), "");
}

TEST_F(MemoryFiles, WhatCannotBeReadOrWrittenIsReportedAndMakesNothing) {
  spev.TextSave("/tmp/kept.txt", "kept");
  struct Case {
    const char* name;
    void (*call)(SpEv&);
    const char* number;
  };
  const Case cases[] = {
      {"read a missing file", [](SpEv& s) { s.TextRead("/tmp/missing.txt"); }, "53"},
      {"read a folder", [](SpEv& s) { s.TextRead("/tmp"); }, "53"},
      {"read a file as a folder", [](SpEv& s) { s.TextRead("/tmp/kept.txt/"); }, "53"},
      {"read from a missing folder", [](SpEv& s) { s.TextRead("/nowhere/a.txt"); }, "53"},
      {"save into a missing folder", [](SpEv& s) { s.TextSave("/nowhere/a.txt", "x"); }, "75"},
      {"save onto a folder", [](SpEv& s) { s.TextSave("/home/web_user", "x"); }, "75"},
      {"save into a file", [](SpEv& s) { s.TextSave("/tmp/kept.txt/a.txt", "x"); }, "75"},
      {"save to no name", [](SpEv& s) { s.TextSave("", "x"); }, "75"},
  };
  for (const Case& c : cases) {
    c.call(spev);
    EXPECT_EQ(LastNumber(), c.number) << c.name;
  }
  EXPECT_EQ(spev.FileExists("/nowhere"), kFalse);
  EXPECT_EQ(spev.FileExists("/tmp/kept.txt/a.txt"), kFalse);
  EXPECT_EQ(spev.TextRead("/tmp/kept.txt"), "kept\r\n");
  EXPECT_TRUE(files.IsRegularFile("/tmp/kept.txt"));
  EXPECT_FALSE(files.IsRegularFile("/tmp"));
}

TEST_F(MemoryFiles, ASaveReplacesTheFileOnlyWhenItIsComplete) {
  spev.TextSave("/tmp/l.txt", "old");
  {
    host::SafeSave save("/tmp/l.txt");
    save.Write("half");
    EXPECT_EQ(spev.TextRead("/tmp/l.txt"), "old\r\n");
  }  // never committed
  EXPECT_EQ(spev.TextRead("/tmp/l.txt"), "old\r\n");
  EXPECT_FALSE(files.Exists("/tmp/new.txt"));
  {
    host::SafeSave save("/tmp/new.txt");
    save.Write("x");
  }
  EXPECT_FALSE(files.Exists("/tmp/new.txt"));
  auto list = std::make_shared<utility::StringList>(std::vector<std::string>{"a", "b"});
  spev.ListSave(Variant::FromObject(list), "/tmp/l.txt", "<", ">");
  auto read = std::make_shared<utility::StringList>();
  spev.ListRead(Variant::FromObject(read), "/tmp/l.txt");
  EXPECT_EQ(read->Items(), (std::vector<std::string>{"<a>", "<b>"}));
  EXPECT_EQ(LastNumber(), "");
}

TEST_F(MemoryFiles, FileExistsFindsFilesFoldersAndPatterns) {
  spev.TextSave("/tmp/notes.txt", "x");
  spev.TextSave("/home/web_user/README", "x");
  struct Case {
    const char* pattern;
    Boolean exists;
  };
  for (const Case& c :
       {Case{"/tmp/notes.txt", kTrue}, Case{"/tmp", kTrue}, Case{"/tmp/", kTrue}, Case{"/", kTrue},
        Case{"/tmp/notes.txt/", kFalse}, Case{"/tmp/*.txt", kTrue}, Case{"/tmp/note?.txt", kTrue},
        Case{"/tmp/*.doc", kFalse}, Case{"/*", kTrue}, Case{"/h*e", kTrue}, Case{"/home/*.", kTrue},
        Case{"/home/web_user/*.", kTrue}, Case{"/home/web_user/*.*", kTrue},
        Case{"/nowhere/*", kFalse}, Case{"tmp/n*", kTrue}, Case{"*", kTrue},
        Case{"/tmp/notes.txt/*", kFalse}, Case{"/home/we?_user", kTrue},
        Case{"/home/we?_user/*", kFalse}}) {
    EXPECT_EQ(spev.FileExists(c.pattern), c.exists) << c.pattern;
  }
  EXPECT_EQ(LastNumber(), "");
}

TEST_F(MemoryFiles, TheLogAppendsToAFileInAFolderThatExists) {
  EXPECT_TRUE(files.AppendToRegularFile("/tmp/log.txt", "one\r\n"));
  EXPECT_TRUE(files.AppendToRegularFile("/tmp/log.txt", "two\r\n"));
  EXPECT_EQ(files.ReadFile("/tmp/log.txt", 100, host::ReadFrom::kRegularFile), "one\r\ntwo\r\n");
  EXPECT_FALSE(files.AppendToRegularFile("/nowhere/log.txt", "x"));
  EXPECT_FALSE(files.AppendToRegularFile("/tmp", "x"));
  EXPECT_FALSE(files.Exists("/nowhere/log.txt"));
  try {
    files.ReadFile("/tmp/log.txt", 9, host::ReadFrom::kRegularFile);
    ADD_FAILURE() << "a file beyond the limit was read";
  } catch (const host::FileError& e) {
    EXPECT_EQ(e.Problem(), host::FileProblem::kTooLarge);
  }
}

}  // namespace
}  // namespace movarix::web
