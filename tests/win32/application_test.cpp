// The application objects through the C interface: Error's switch and SpEv's functions with
// UTF-8 texts (the files in the system's code page), lists as arrays with a count, and the
// codes of a failure and of bad arguments.
#include <gtest/gtest.h>

#include "movarix/win32/application.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Files : ::testing::Test {
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder = std::filesystem::path(temp) /
             ("movarix-spev-" + std::to_string(GetCurrentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    MovarixSetSilentError(FALSE);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // A UTF-8 name in the folder, and that path as UTF-8.
  std::filesystem::path Path(const char* name) {
    return folder / std::u8string(reinterpret_cast<const char8_t*>(name));
  }
  std::string File(const char* name) {
    const std::u8string utf8 = Path(name).u8string();
    return std::string(utf8.begin(), utf8.end());
  }
  std::string Bytes(const char* name) {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The UTF-8 text in the system's code page.
  static std::string CodePage(const wchar_t* text) {
    char out[64] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, nullptr);
    return out;
  }

  std::filesystem::path folder;
};

TEST_F(Files, SilentErrorIsOneSwitchForTheProcess) {
  BOOL silent = TRUE;
  ASSERT_EQ(MovarixGetSilentError(&silent), MOVARIX_OK);
  EXPECT_FALSE(silent);
  ASSERT_EQ(MovarixSetSilentError(TRUE), MOVARIX_OK);
  ASSERT_EQ(MovarixGetSilentError(&silent), MOVARIX_OK);
  EXPECT_TRUE(silent);
  EXPECT_EQ(MovarixGetSilentError(nullptr), MOVARIX_E_INVALIDARG);
}

TEST_F(Files, TextsGoToTheFileInTheCodePageAndComeBackAsUtf8) {
  const std::string name = File("caf\xc3\xa9.txt");  // a UTF-8 file name too
  ASSERT_EQ(MovarixSpEvTextSave(name.c_str(), "caf\xc3\xa9"), MOVARIX_OK);
  EXPECT_EQ(Bytes("caf\xc3\xa9.txt"), CodePage(L"caf\u00e9") + "\r\n");
  char* text = nullptr;
  std::int32_t length = 0;
  ASSERT_EQ(MovarixSpEvTextRead(name.c_str(), &text, &length), MOVARIX_OK);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text, static_cast<std::size_t>(length)), "caf\xc3\xa9\r\n");
  MovarixFree(text);
  BOOL exists = FALSE;
  ASSERT_EQ(MovarixSpEvFileExists(File("*.txt").c_str(), &exists), MOVARIX_OK);
  EXPECT_TRUE(exists);
  ASSERT_EQ(MovarixSpEvFileExists(File("*.csv").c_str(), &exists), MOVARIX_OK);
  EXPECT_FALSE(exists);
}

TEST_F(Files, ListsAreArraysWithACount) {
  const char* items[] = {"a", "b\xc3\xa9"};
  const std::string name = File("list.txt");
  ASSERT_EQ(MovarixSpEvListSave(name.c_str(), items, 2, "x", nullptr), MOVARIX_OK);
  EXPECT_EQ(Bytes("list.txt"), "xa\r\n" + CodePage(L"xb\u00e9") + "\r\n");
  char** read = nullptr;
  std::int32_t count = 0;
  ASSERT_EQ(MovarixSpEvListRead(name.c_str(), &read, &count), MOVARIX_OK);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(read[0], "xa");
  EXPECT_STREQ(read[1], "xb\xc3\xa9");
  MovarixFreeList(read, count);
  ASSERT_EQ(MovarixSpEvListSave(name.c_str(), nullptr, 0, nullptr, nullptr), MOVARIX_OK);
  EXPECT_EQ(Bytes("list.txt"), "");
}

// A failure follows the library's rule (skipped while SilentError is on, so no message box
// here) and the caller hears of it, with the empty result.
TEST_F(Files, AFailureIsReportedToTheCallerWithTheEmptyResult) {
  MovarixSetSilentError(TRUE);
  char* text = reinterpret_cast<char*>(1);
  std::int32_t length = 5;
  EXPECT_EQ(MovarixSpEvTextRead(File("missing.txt").c_str(), &text, &length), MOVARIX_E_FAILED);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(length, 0);
  MovarixFree(text);
  char** items = nullptr;
  std::int32_t count = 3;
  EXPECT_EQ(MovarixSpEvListRead(File("missing.txt").c_str(), &items, &count), MOVARIX_E_FAILED);
  EXPECT_EQ(count, 0);
  MovarixFreeList(items, count);
  EXPECT_EQ(MovarixSpEvTextSave(File("no/such/folder.txt").c_str(), "x"), MOVARIX_E_FAILED);
}

TEST_F(Files, BadArgumentsChangeNothing) {
  const std::string name = File("kept.txt");
  ASSERT_EQ(MovarixSpEvTextSave(name.c_str(), "old"), MOVARIX_OK);
  const char* bad[] = {"ok", nullptr};
  const char* items[] = {"ok"};
  BOOL exists = FALSE;
  std::int32_t n = 0;
  char* text = nullptr;
  EXPECT_EQ(MovarixSpEvTextSave(nullptr, "x"), MOVARIX_E_INVALIDARG);
  EXPECT_EQ(MovarixSpEvTextSave(name.c_str(), "\xff"), MOVARIX_E_INVALIDARG);  // not UTF-8
  EXPECT_EQ(MovarixSpEvListSave(name.c_str(), bad, 2, nullptr, nullptr), MOVARIX_E_INVALIDARG);
  EXPECT_EQ(MovarixSpEvListSave(name.c_str(), items, -1, nullptr, nullptr), MOVARIX_E_INVALIDARG);
  EXPECT_EQ(MovarixSpEvListSave(name.c_str(), nullptr, 1, nullptr, nullptr), MOVARIX_E_INVALIDARG);
  EXPECT_EQ(MovarixSpEvTextRead(name.c_str(), nullptr, &n), MOVARIX_E_INVALIDARG);
  EXPECT_EQ(MovarixSpEvTextRead(nullptr, &text, &n), MOVARIX_E_INVALIDARG);
  EXPECT_EQ(MovarixSpEvFileExists(name.c_str(), nullptr), MOVARIX_E_INVALIDARG);
  EXPECT_EQ(MovarixSpEvActiveXPTheme(nullptr), MOVARIX_E_INVALIDARG);
  EXPECT_EQ(MovarixSpEvPlayMusic(nullptr), MOVARIX_E_INVALIDARG);
  EXPECT_EQ(MovarixSpEvPlayMusic("\xff.wav"), MOVARIX_E_INVALIDARG);
  EXPECT_EQ(Bytes("kept.txt"), "old\r\n");
  EXPECT_EQ(MovarixSpEvFileExists(name.c_str(), &exists), MOVARIX_OK);
  EXPECT_TRUE(exists);
}

// Playing starts in the background and returns at once; a file that cannot be played (missing,
// or no sound device) plays nothing and is no failure.
TEST_F(Files, PlayingAFileThatCannotPlayIsNoFailure) {
  std::ofstream(Path("not-a-sound.wav"), std::ios::binary) << "RIFF";
  for (const char* name : {"missing.wav", "not-a-sound.wav"}) {
    EXPECT_EQ(MovarixSpEvPlayMusic(File(name).c_str()), MOVARIX_OK) << name;
  }
  EXPECT_EQ(MovarixSpEvPlayMusic(File("\xc3\xa9t\xc3\xa9.wav").c_str()), MOVARIX_OK);
}

TEST(SpEvSystem, TheThemeAndTheButtonsAsTheirNumbers) {
  std::int32_t theme = 0, button = -1;
  ASSERT_EQ(MovarixSpEvActiveXPTheme(&theme), MOVARIX_OK);
  EXPECT_EQ(theme, MOVARIX_THEME_CLASSIC);  // Wine reports no XP visual style
  // The first query also counts a press since the last one (another test's): the second not.
  ASSERT_EQ(MovarixSpEvMouseButtonPressed(&button), MOVARIX_OK);
  ASSERT_EQ(MovarixSpEvMouseButtonPressed(&button), MOVARIX_OK);
  EXPECT_EQ(button, MOVARIX_MOUSE_NONE);
}

}  // namespace
