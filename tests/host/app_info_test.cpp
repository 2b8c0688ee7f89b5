// The library's application information: what a library file's path gives, and the loaded
// library's own, found through the platform's loader.
#include "movarix/host/app_info.h"

#include <gtest/gtest.h>

#include "movarix/host/version.h"

namespace movarix::host {
namespace {

TEST(AppInfo, TheFileGivesTheTitleTheFolderAndTheName) {
  struct Case {
    std::filesystem::path file;
    const char* title;
    std::filesystem::path folder;
    const char* fileName;
  };
  const Case cases[] = {
      {std::filesystem::path("lib") / "libMovarix.so.0", "Movarix", "lib", "libMovarix.so.0"},
      {std::filesystem::path("bin") / "Movarix.dll", "Movarix", "bin", "Movarix.dll"},
      {std::filesystem::path("a b") / "libOther.so", "Other", "a b", "libOther.so"},
      {"Movarix.dll", "Movarix", "", "Movarix.dll"},
      {"", "Movarix", "", ""},  // not found: the name alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    const AppInfo info = AppInfoOf(c.file);
    EXPECT_EQ(info.Title, c.title);
    EXPECT_EQ(info.Path, c.folder.string());
    EXPECT_EQ(info.FileName, c.fileName);
    EXPECT_EQ(info.Major, kVersionMajor);
    EXPECT_EQ(info.Minor, kVersionMinor);
    EXPECT_EQ(info.Revision, kVersionRevision);
  }
}

TEST(AppInfo, TheLibrarysOwnIsThatOfTheFileItWasLoadedFrom) {
  const std::filesystem::path file = LibraryFile();
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(file.is_absolute());
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  const AppInfo& info = LibraryAppInfo();
  EXPECT_EQ(info.FileName, file.filename().string());
  EXPECT_EQ(info.Path, file.parent_path().string());
  EXPECT_EQ(info.Title, "Movarix");
}

}  // namespace
}  // namespace movarix::host
