#include "movarix/utility/spev.h"

#include <gtest/gtest.h>

#include "movarix/errors/error_object.h"
#include "movarix/headless/headless_host.h"
#include "movarix/utility/list_object.h"
#include "support/temp_dir.h"

namespace movarix {
namespace {

using movarix::testing::ReadFile;
using movarix::testing::TempDir;
using movarix::testing::WriteFile;
using utility::StringList;

class SpEvTest : public ::testing::Test {
 protected:
  ~SpEvTest() override { Error().SetSilentError(kFalse); }
  std::string File(const std::string& name) { return (dir / name).string(); }
  static Variant ListOf(const std::shared_ptr<StringList>& list) {
    return Variant::FromObject(list);
  }
  std::string LastReport() {
    return host.MessageBoxes().empty() ? std::string() : host.MessageBoxes().back().text;
  }

  headless::HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  TempDir dir;
  SpEv spev;
};

TEST_F(SpEvTest, TextFilesEndInCrLf) {
  spev.TextSave(File("a.txt"), "abc");
  EXPECT_EQ(ReadFile(dir / "a.txt"), "abc\r\n");
  EXPECT_EQ(spev.TextRead(File("a.txt")), "abc\r\n");
  spev.TextSave(File("a.txt"), "");
  EXPECT_EQ(ReadFile(dir / "a.txt"), "\r\n");
  WriteFile(dir / "bytes.bin", std::string("x\0y\xff", 4));
  EXPECT_EQ(spev.TextRead(File("bytes.bin")), std::string("x\0y\xff", 4));
  EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(SpEvTest, ListsSaveOneLineAnItemAndReadBack) {
  auto list = std::make_shared<StringList>(std::vector<std::string>{"a", "b"});
  spev.ListSave(ListOf(list), File("l.txt"));
  EXPECT_EQ(ReadFile(dir / "l.txt"), "a\r\nb\r\n");
  spev.ListSave(ListOf(list), File("xy.txt"), "x", "y");
  EXPECT_EQ(ReadFile(dir / "xy.txt"), "xay\r\nxby\r\n");
  auto read = std::make_shared<StringList>(std::vector<std::string>{"old"});
  spev.ListRead(ListOf(read), File("xy.txt"));
  EXPECT_EQ(read->Items(), (std::vector<std::string>{"old", "xay", "xby"}));
  spev.ListSave(ListOf(std::make_shared<StringList>()), File("empty.txt"));
  EXPECT_EQ(ReadFile(dir / "empty.txt"), "");
}

TEST_F(SpEvTest, ListReadSplitsAtCrLfAndCr) {
  WriteFile(dir / "mixed.txt", "one\r\ntwo\rthree\nstill three\r\r\nlast");
  auto list = std::make_shared<StringList>();
  spev.ListRead(ListOf(list), File("mixed.txt"));
  EXPECT_EQ(list->Items(),
            (std::vector<std::string>{"one", "two", "three\nstill three", "", "last"}));
}

TEST_F(SpEvTest, AMissingFileIsReportedWithTheFunctionsName) {
  EXPECT_EQ(spev.TextRead(File("missing.txt")), "");
  EXPECT_NE(LastReport().find("Error no.: 53\r\n"), std::string::npos);
  EXPECT_NE(LastReport().find("Module: Klassenmodul SpEv\r\nLine/Procedure: 10/TextRead"),
            std::string::npos);
  auto list = std::make_shared<StringList>();
  spev.ListRead(ListOf(list), File("missing.txt"));
  EXPECT_NE(LastReport().find("10/ListRead"), std::string::npos);
  Error().SetSilentError(kTrue);
  host.ClearMessageBoxes();
  EXPECT_EQ(spev.TextRead(File("missing.txt")), "");
  EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(SpEvTest, MoreThan32767ItemsOverflowAndLeaveTheOldFile) {
  spev.TextSave(File("big.txt"), "old content");
  for (std::size_t n : {32768u, 40000u}) {
    host.ClearMessageBoxes();
    auto list = std::make_shared<StringList>(std::vector<std::string>(n, "i"));
    spev.ListSave(ListOf(list), File("big.txt"));
    EXPECT_NE(LastReport().find("Error no.: 6\r\n"), std::string::npos) << n;
    EXPECT_EQ(ReadFile(dir / "big.txt"), "old content\r\n") << n;
  }
  // Silent: the overflowing step is skipped, and a list cut short is never committed.
  Error().SetSilentError(kTrue);
  host.ClearMessageBoxes();
  spev.ListSave(ListOf(std::make_shared<StringList>(std::vector<std::string>(32768, "i"))),
                File("big.txt"));
  EXPECT_TRUE(host.MessageBoxes().empty());
  EXPECT_EQ(ReadFile(dir / "big.txt"), "old content\r\n");
  Error().SetSilentError(kFalse);
  auto most = std::make_shared<StringList>(std::vector<std::string>(32767, "i"));
  host.ClearMessageBoxes();
  spev.ListSave(ListOf(most), File("big.txt"));
  EXPECT_TRUE(host.MessageBoxes().empty());
  EXPECT_EQ(ReadFile(dir / "big.txt").size(), 32767u * 3);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(SpEvTest, AFailedSaveLeavesTheOldFileWhole) {
  auto list = std::make_shared<StringList>(std::vector<std::string>{"new 1", "new 2", "new 3"});
  spev.ListSave(ListOf(std::make_shared<StringList>(std::vector<std::string>{"old"})),
                File("l.txt"));
  // Every write of the save in turn fails: the old file stays or the new one is complete.
  for (std::size_t n = 1; n <= 5; ++n) {
    host.Faults().ResetCount();
    host.Faults().FailNth(n);
    spev.ListSave(ListOf(list), File("l.txt"));
    const std::string content = ReadFile(dir / "l.txt");
    EXPECT_TRUE(content == "old\r\n" || content == "new 1\r\nnew 2\r\nnew 3\r\n") << n;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << n;
    spev.ListSave(ListOf(std::make_shared<StringList>(std::vector<std::string>{"old"})),
                  File("l.txt"));
  }
  spev.TextSave((dir / "no-such-folder" / "t.txt").string(), "x");
  EXPECT_NE(LastReport().find("Error no.: 75\r\n"), std::string::npos);
  // A folder at the path cannot be opened for writing: the open's statement says so.
  std::filesystem::create_directories(dir / "folder");
  host.ClearMessageBoxes();
  spev.TextSave(File("folder"), "x");
  EXPECT_NE(LastReport().find("Error no.: 75\r\n"), std::string::npos);
  EXPECT_NE(LastReport().find("Line/Procedure: 10/TextSave"), std::string::npos) << LastReport();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

TEST_F(SpEvTest, ASkippedOpenLeavesNothingToWriteTo) {
  // Silent: the failing open is skipped, and so is every statement that needs the file.
  Error().SetSilentError(kTrue);
  host.Faults().FailOperation("File.Open");
  spev.TextSave(File("t.txt"), "x");
  spev.ListSave(ListOf(std::make_shared<StringList>(std::vector<std::string>{"a"})), File("l.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "t.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "l.txt"));
  EXPECT_TRUE(host.MessageBoxes().empty());
  spev.ListRead(Variant::FromLong(1), File("l.txt"));  // no list either: nothing happens
}

TEST_F(SpEvTest, AListMustBeAListObject) {
  spev.ListSave(Variant::FromLong(3), File("l.txt"));
  EXPECT_NE(LastReport().find("Error no.: 424\r\n"), std::string::npos);
  spev.ListSave(Variant::FromObject(std::make_shared<AutomationObject>()), File("l.txt"));
  EXPECT_NE(LastReport().find("Error no.: 438\r\n"), std::string::npos);
}

TEST_F(SpEvTest, FileExistsMatchesFilesFoldersAndWildcards) {
  WriteFile(dir / "notes.txt", "x");
  WriteFile(dir / "sub" / "deep.md", "x");
  WriteFile(dir / "plain" / "README", "x");
  WriteFile(dir / "brackets" / "[ab].txt", "x");
  WriteFile(dir / "brackets" / "a.txt", "x");
  WriteFile(dir / "hidden" / ".profile", "x");
  std::filesystem::create_directories(dir / "empty");
  struct Case {
    std::string pattern;
    Boolean exists;
  };
  for (const Case& c : {Case{"notes.txt", kTrue},
                        Case{"sub", kTrue},
                        Case{"*.txt", kTrue},
                        Case{"note?.txt", kTrue},
                        Case{"*.doc", kFalse},
                        Case{"n*s.t?t", kTrue},
                        Case{"missing.txt", kFalse},
                        Case{"sub/*.md", kTrue},
                        Case{"nowhere/*.txt", kFalse},
                        Case{"plain/*.*", kTrue},
                        Case{"plain/README.*", kTrue},
                        Case{"plain/*.", kTrue},
                        Case{"sub/*.", kFalse},
                        Case{"plain/R*E", kTrue},
                        Case{"plain/R?ADME", kTrue},
                        Case{"plain/R?DME", kFalse},
                        Case{"empty/*", kFalse},
                        Case{"empty/*.*", kFalse},
                        Case{"brackets/[ab]*", kTrue},
                        Case{"brackets/[b]*", kFalse},
                        Case{"brackets/[ab].tx?", kTrue},
                        Case{"brackets/[a].tx?", kFalse},
                        Case{"hidden/*", kTrue},
                        Case{"sub/*.md*", kTrue},
                        Case{"sub/**.m?", kTrue}}) {
    EXPECT_EQ(spev.FileExists(File(c.pattern)), c.exists) << c.pattern;
  }
  EXPECT_EQ(spev.FileExists(""), kFalse);
  EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(SpEvTest, TheColourSchemeOfTheActiveVisualStyle) {
  struct Case {
    host::SystemVersion version;
    std::optional<std::string> scheme;
    Long result;
  };
  for (const Case& c :
       {Case{{2, 5, 1}, "NormalColor", styleBlue}, Case{{2, 5, 1}, "Metallic", styleSilver},
        Case{{2, 5, 2}, "HomeStead", styleOlive}, Case{{2, 6, 1}, "homestead", styleClassic},
        Case{{2, 5, 1}, std::nullopt, styleClassic}, Case{{2, 6, 0}, "NormalColor", styleClassic},
        Case{{2, 5, 0}, "NormalColor", styleClassic}, Case{{1, 5, 1}, "NormalColor", styleClassic},
        Case{{2, 10, 0}, "NormalColor", styleClassic}}) {
    host.SetVersion(c.version);
    if (c.scheme) {
      host.SetColorScheme(*c.scheme);
    } else {
      host.SetTheme(std::nullopt);
    }
    EXPECT_EQ(spev.ActiveXPTheme(), c.result) << (c.scheme ? *c.scheme : "none");
  }
  EXPECT_TRUE(host.MessageBoxes().empty());
  // A name delivered without its zero cannot be cut: reported, and the classic look.
  host.SetVersion({2, 5, 1});
  host.SetTheme(host::ThemeNames{"Luna", "NormalColor", "NormalSize"});
  EXPECT_EQ(spev.ActiveXPTheme(), styleClassic);
  EXPECT_NE(LastReport().find("10/ConvUnicode"), std::string::npos);
}

TEST_F(SpEvTest, LeftBeatsRightBeatsMiddle) {
  struct Case {
    bool left, right, middle;
    Long result;
  };
  for (const Case& c : {Case{true, false, true, mouseLeft}, Case{false, false, true, mouseMiddle},
                        Case{false, true, true, mouseRight}, Case{false, false, false, mouseNone},
                        Case{true, true, true, mouseLeft}}) {
    host.SetKeyDown(host::kVkLButton, c.left);
    host.SetKeyDown(host::kVkRButton, c.right);
    host.SetKeyDown(host::kVkMButton, c.middle);
    for (Long vk : {host::kVkLButton, host::kVkRButton, host::kVkMButton})
      host.GetAsyncKeyState(vk);
    EXPECT_EQ(spev.MouseButtonPressed(), c.result);
  }
  // Pressed and released since the last query still counts.
  host.SetKeyDown(host::kVkRButton, false);
  host.SetKeyDown(host::kVkRButton, true);
  host.SetKeyDown(host::kVkRButton, false);
  host.SetKeyDown(host::kVkLButton, false);
  host.SetKeyDown(host::kVkMButton, false);
  for (Long vk : {host::kVkLButton, host::kVkMButton}) host.GetAsyncKeyState(vk);
  EXPECT_EQ(spev.MouseButtonPressed(), mouseRight);
}

TEST_F(SpEvTest, PlayMusicHandsTheFileToTheHost) {
  spev.PlayMusic(File("ding.wav"));
  spev.PlayMusic(File("dong.wav"));
  EXPECT_EQ(host.Sounds(), (std::vector<std::string>{File("ding.wav"), File("dong.wav")}));
}

}  // namespace
}  // namespace movarix
