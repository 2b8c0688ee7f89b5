// The slider window as a Windows program meets it: EnableWindow and the Enabled property
// following each other, GWLP_USERDATA left to the program, windows that only look like
// sliders (another process's, a class of the same name registered by other code) refused,
// calls from another thread run on the window's own thread, the UTF-8 texts of GetText and
// SetText, and a DLL that exports only what its headers declare.
#include <gtest/gtest.h>

#include "movarix/win32/tavrin_window.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace {

struct Sliders : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(MovarixTavrinRegister());
    parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    slider = Create(WS_CHILD | WS_VISIBLE);
    ASSERT_NE(slider, nullptr);
  }
  void TearDown() override { DestroyWindow(parent); }
  HWND Create(DWORD style) {
    return CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", style, 10, 10, 200, 41, parent,
                           reinterpret_cast<HMENU>(5), nullptr, nullptr);
  }
  std::int32_t Long(HWND s, const char* name) {
    std::int32_t v = 12345;
    EXPECT_EQ(MovarixTavrinGetLong(s, name, &v), MOVARIX_OK) << name;
    return v;
  }
  int PicID(HWND s) { return movarix::win32::SliderOf(s)->S().PicID(); }

  HWND parent = nullptr;
  HWND slider = nullptr;
};

TEST_F(Sliders, EnableWindowAndTheEnabledPropertyFollowEachOther) {
  EnableWindow(slider, FALSE);
  EXPECT_EQ(Long(slider, "Enabled"), 0);
  EXPECT_EQ(PicID(slider), 3);  // the disabled picture
  EnableWindow(slider, TRUE);
  EXPECT_EQ(Long(slider, "Enabled"), -1);
  EXPECT_EQ(PicID(slider), 1);
  ASSERT_EQ(MovarixTavrinSetLong(slider, "Enabled", 0), MOVARIX_OK);
  EXPECT_FALSE(IsWindowEnabled(slider));
  ASSERT_EQ(MovarixTavrinSetLong(slider, "Enabled", -1), MOVARIX_OK);
  EXPECT_TRUE(IsWindowEnabled(slider));
  // Created disabled: the property says so from the start.
  HWND disabled = Create(WS_CHILD | WS_VISIBLE | WS_DISABLED);
  ASSERT_NE(disabled, nullptr);
  EXPECT_EQ(Long(disabled, "Enabled"), 0);
  EXPECT_EQ(PicID(disabled), 3);
}

TEST_F(Sliders, TheProgramKeepsItsOwnPointerInGwlpUserdata) {
  HWND thumb = FindWindowExW(slider, nullptr, L"MovarixTavrinThumb", nullptr);
  ASSERT_NE(thumb, nullptr);
  int mine = 0, mineToo = 0;
  SetWindowLongPtrW(slider, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&mine));
  SetWindowLongPtrW(thumb, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&mineToo));
  EXPECT_EQ(SendMessageW(slider, MXTM_SETVALUE, 0, 7), 7);
  EXPECT_EQ(MovarixTavrinSetLong(slider, "Max", 20), MOVARIX_OK);
  EXPECT_EQ(Long(slider, "Value"), 7);
  SendMessageW(thumb, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_NE(movarix::win32::SliderOf(slider), nullptr);
  EXPECT_EQ(GetWindowLongPtrW(slider, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&mine));
  EXPECT_EQ(GetWindowLongPtrW(thumb, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&mineToo));
}

// A class of our name registered by other code (this program, for its own module): its
// windows carry whatever that code stores, and are no sliders.
TEST_F(Sliders, AClassOfTheSameNameFromOtherCodeIsNoSlider) {
  WNDCLASSEXW c{};
  c.cbSize = sizeof(c);
  c.lpfnWndProc = DefWindowProcW;
  c.cbWndExtra = 2 * sizeof(LONG_PTR);
  c.hInstance = GetModuleHandleW(nullptr);
  c.lpszClassName = MOVARIX_TAVRIN_CLASS;
  ASSERT_NE(RegisterClassExW(&c), 0);
  HWND lookalike = CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", WS_CHILD, 0, 0, 10, 10, parent,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(lookalike, nullptr);
  // Bytes as ours would hold them, and a pointer of the program's own.
  SetWindowLongPtrW(lookalike, 0, 0x4D585331);
  SetWindowLongPtrW(lookalike, sizeof(LONG_PTR), 0x1234);
  SetWindowLongPtrW(lookalike, GWLP_USERDATA, 0x5678);
  std::int32_t v = 0;
  EXPECT_EQ(MovarixTavrinSetLong(lookalike, "Value", 1), MOVARIX_E_NOTSLIDER);
  EXPECT_EQ(MovarixTavrinGetLong(lookalike, "Value", &v), MOVARIX_E_NOTSLIDER);
  EXPECT_EQ(MovarixTavrinSetEventProc(lookalike, nullptr, nullptr), MOVARIX_E_NOTSLIDER);
  EXPECT_EQ(movarix::win32::SliderOf(lookalike), nullptr);
  DestroyWindow(lookalike);
  UnregisterClassW(MOVARIX_TAVRIN_CLASS, GetModuleHandleW(nullptr));
  // Ours still are.
  EXPECT_EQ(MovarixTavrinGetLong(slider, "Value", &v), MOVARIX_OK);
}

// The end-to-end program shows a slider of its own: from here it is a window of another
// process, whatever its class and extra bytes say.
TEST_F(Sliders, ASliderOfAnotherProcessIsNoSlider) {
  std::string path = "Z:" MOVARIX_TEST_E2E_APP;
  for (char& ch : path) ch = ch == '/' ? '\\' : ch;
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE inRead, inWrite, outRead, outWrite;
  ASSERT_TRUE(CreatePipe(&inRead, &inWrite, &inherit, 0));
  ASSERT_TRUE(CreatePipe(&outRead, &outWrite, &inherit, 0));
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA start{};
  start.cb = sizeof(start);
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = inRead;
  start.hStdOutput = outWrite;
  start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, path.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                             &start, &process))
      << path;
  CloseHandle(inRead);
  CloseHandle(outWrite);
  std::string output;  // up to its line "ready" (its lines end in CR LF)
  while (output.find("ready\r") == std::string::npos) {
    char ch = 0;
    DWORD got = 0;
    ASSERT_TRUE(ReadFile(outRead, &ch, 1, &got, nullptr) && got == 1) << output;
    output += ch;
  }
  HWND main = FindWindowW(L"MovarixE2E", nullptr);
  HWND other = FindWindowExW(main, nullptr, MOVARIX_TAVRIN_CLASS, nullptr);
  ASSERT_NE(other, nullptr);
  std::int32_t v = 0;
  EXPECT_EQ(MovarixTavrinGetLong(other, "Value", &v), MOVARIX_E_NOTSLIDER);
  EXPECT_EQ(MovarixTavrinSetLong(other, "Value", 5), MOVARIX_E_NOTSLIDER);
  EXPECT_EQ(MovarixTavrinAbout(other), MOVARIX_E_NOTSLIDER);
  EXPECT_EQ(movarix::win32::SliderOf(other), nullptr);
  EXPECT_EQ(SendMessageW(other, MXTM_GETVALUE, 0, 0), 3);  // its own messages still work
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(inWrite);
  CloseHandle(outRead);
}

// Handles the thread's messages until `work` (on a thread of its own) has finished.
void RunBeside(const std::function<void()>& work) {
  std::atomic<bool> done = false;
  std::thread t([&] {
    work();
    done = true;
  });
  while (!done) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  t.join();
}

TEST_F(Sliders, CallsFromAnotherThreadRunOnTheWindowsThread) {
  const DWORD own = GetCurrentThreadId();
  DWORD eventThread = 0;
  ASSERT_TRUE(movarix::win32::SetEventHandler(slider, [&](NMHDR& e) {
    if (e.code == MXTN_VALUECHANGED) eventThread = GetCurrentThreadId();
  }));
  MovarixTavrinSetLong(slider, "Max", 50);
  struct Case {
    const char* what;
    std::int32_t value;
    void (*act)(HWND slider, std::int32_t value, int* result);
  };
  const Case cases[] = {
      {"SetLong", 7,
       [](HWND s, std::int32_t v, int* r) { *r = MovarixTavrinSetLong(s, "Value", v); }},
      {"SetText", 9,
       [](HWND s, std::int32_t v, int* r) {
         *r = MovarixTavrinSetText(s, "Value", std::to_string(v).c_str());
       }},
      {"MXTM_SETVALUE", 11,
       [](HWND s, std::int32_t v, int* r) {
         *r = SendMessageW(s, MXTM_SETVALUE, 0, v) == v ? MOVARIX_OK : -1;
       }},
  };
  for (const Case& c : cases) {
    eventThread = 0;
    int result = -1;
    std::int32_t readBack = 0;
    int readResult = -1;
    movarix::Tavrin* fromThere = reinterpret_cast<movarix::Tavrin*>(1);
    RunBeside([&] {
      c.act(slider, c.value, &result);
      readResult = MovarixTavrinGetLong(slider, "Value", &readBack);
      fromThere = movarix::win32::SliderOf(slider);
    });
    EXPECT_EQ(result, MOVARIX_OK) << c.what;
    EXPECT_EQ(readResult, MOVARIX_OK) << c.what;
    EXPECT_EQ(readBack, c.value) << c.what;
    EXPECT_EQ(eventThread, own) << c.what << ": the control ran on the caller's thread";
    EXPECT_EQ(fromThere, nullptr) << c.what << ": the control handed to another thread";
  }
  movarix::win32::SetEventHandler(slider, {});
}

TEST_F(Sliders, GetTextGivesEveryPropertyAsUtf8Text) {
  MovarixTavrinSetLong(slider, "Max", 50);
  MovarixTavrinSetLong(slider, "Value", 42);
  struct Case {
    const char* name;
    std::int32_t size;
    int result;
    const char* text;
    std::int32_t length;
  };
  const Case cases[] = {
      {"Value", 16, MOVARIX_OK, "42", 2},         {"Enabled", 16, MOVARIX_OK, "True", 4},
      {"Value", 3, MOVARIX_OK, "42", 2},          {"Value", 2, MOVARIX_E_BUFFER, "", 2},
      {"Nothing", 16, MOVARIX_E_UNKNOWN, "?", 0},
  };
  for (const Case& c : cases) {
    char buffer[16] = "?";
    std::int32_t length = 0;
    EXPECT_EQ(MovarixTavrinGetText(slider, c.name, buffer, c.size, &length), c.result) << c.name;
    EXPECT_STREQ(buffer, c.text) << c.name << " " << c.size;
    EXPECT_EQ(length, c.length) << c.name << " " << c.size;
  }
  std::int32_t length = 0;
  EXPECT_EQ(MovarixTavrinGetText(slider, "Max", nullptr, 0, &length), MOVARIX_OK);
  EXPECT_EQ(length, 2);
  // Bytes that are not UTF-8 are no value; a name that is not UTF-8 names nothing.
  EXPECT_EQ(MovarixTavrinSetText(slider, "Value", "4\xff"), MOVARIX_E_BADVALUE);
  EXPECT_EQ(MovarixTavrinSetText(slider, "Val\xffue", "4"), MOVARIX_E_UNKNOWN);
  EXPECT_EQ(Long(slider, "Value"), 42);
}

// Every function the DLL exports is declared in its public headers (the C interface and the
// C++ functions of the headers); no internal symbol leaks out.
TEST(Win32Exports, TheDllExportsOnlyItsInterface) {
  HMODULE dll = GetModuleHandleW(L"movarix-win32.dll");
  ASSERT_NE(dll, nullptr);
  auto* base = reinterpret_cast<const BYTE*>(dll);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  ASSERT_NE(dir.VirtualAddress, 0u);
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::string unexpected;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    const std::string name = reinterpret_cast<const char*>(base + names[i]);
    // The C functions, and the C++ functions of movarix::win32 the headers declare.
    if (name.rfind("Movarix", 0) != 0 && name.rfind("_ZN7movarix5win32", 0) != 0) {
      unexpected += name + " ";
    }
  }
  EXPECT_EQ(unexpected.substr(0, 400), "");
  EXPECT_NE(GetProcAddress(dll, "MovarixTavrinGetText"), nullptr);
  EXPECT_NE(GetProcAddress(dll, "MovarixSpEvListRead"), nullptr);
}

}  // namespace
