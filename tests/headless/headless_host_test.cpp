#include "movarix/headless/headless_host.h"

#include <gtest/gtest.h>

#include <set>

#include "support/temp_dir.h"

namespace movarix::headless {
namespace {

using movarix::testing::ScopedEnv;
using movarix::testing::TempDir;
using movarix::testing::WriteFile;

struct FocusLog : host::ControlNotifications {
  std::vector<std::string> log;
  int resizes = 0;
  void UserControl_EnterFocus() override { log.push_back("enter"); }
  void UserControl_ExitFocus() override { log.push_back("exit"); }
  void UserControl_Resize() override { ++resizes; }
};

class Headless : public ::testing::Test {
 protected:
  HeadlessHost host{{.userSettingsFile = false, .userComponents = false}};
  WindowHandle form = host.CreateForm(100, 50, 400, 300);
  std::unique_ptr<HeadlessSite> site = host.CreateControlSite(form, 1785, 1410);
};

TEST_F(Headless, ControlsAndChildrenHaveScreenRectangles) {
  EXPECT_EQ(site->UserSurface().ScaleWidth(), 119);
  EXPECT_EQ(site->UserSurface().ScaleHeight(), 94);
  site->MoveWindow(10, 20);
  EXPECT_EQ(host.GetWindowRect(site->Hwnd()), (host::Rect{110, 70, 229, 164}));
  FocusLog events;
  host::ChildSite& thumb = site->CreateChild("S");
  thumb.Attach(&events);
  thumb.SetWidth(165);
  thumb.SetHeight(315);
  thumb.SetLeft(7.5f);  // shown at the even pixel
  thumb.SetTop(2);
  EXPECT_EQ(thumb.Left(), 8.0f);  // the position as shown, as a window system keeps it
  EXPECT_EQ(host.GetWindowRect(thumb.Hwnd()), (host::Rect{118, 72, 129, 93}));
  EXPECT_EQ(thumb.ContainerHwnd(), site->Hwnd());
  EXPECT_EQ(events.resizes, 2);  // one per size change
}

// A destroyed window takes its children and theirs with it, releases the capture and the
// focus it held, and leaves every other window as it was.
TEST(HeadlessScreen, DestroyingAWindowTakesItsDescendantsAndNothingElse) {
  Screen screen;
  const WindowHandle a = screen.Create(0, "form", 0, 0, 10, 10);
  const WindowHandle b = screen.Create(0, "form", 0, 0, 10, 10);
  const WindowHandle a1 = screen.Create(a, "control", 1, 1, 5, 5);
  const WindowHandle a2 = screen.Create(a, "control", 2, 2, 5, 5);
  const WindowHandle a11 = screen.Create(a1, "child", 0, 0, 1, 1);
  const WindowHandle b1 = screen.Create(b, "control", 0, 0, 5, 5);
  screen.capture = a11;
  screen.focus = a2;
  screen.Destroy(a1);  // a control with its child
  EXPECT_FALSE(screen.Exists(a1));
  EXPECT_FALSE(screen.Exists(a11));
  EXPECT_EQ(screen.capture, 0);
  EXPECT_TRUE(screen.Exists(a2));
  EXPECT_EQ(screen.Find(a)->children, std::set<WindowHandle>{a2});
  EXPECT_EQ(screen.focus, a2);
  screen.Destroy(a);  // a form with what is left on it
  EXPECT_FALSE(screen.Exists(a2));
  EXPECT_EQ(screen.focus, 0);
  EXPECT_EQ(screen.Windows().size(), 2u);
  EXPECT_EQ(screen.ScreenRect(b1), (host::Rect{0, 0, 5, 5}));
  screen.Destroy(a);  // already gone: nothing happens
  const WindowHandle c = screen.Create(b1, "child", 1, 1, 1, 1);
  EXPECT_EQ(screen.ScreenRect(c), (host::Rect{1, 1, 2, 2}));
  EXPECT_GT(c, a11);  // handles are never given twice
  screen.Destroy(b);
  EXPECT_TRUE(screen.Windows().empty());
}

TEST_F(Headless, FocusChangesAreDeliveredToTheControls) {
  FocusLog a, b;
  site->Attach(&a);
  auto other = host.CreateControlSite(form, 300, 300);
  other->Attach(&b);
  host.SetFocus(site->Hwnd());
  host.SetFocus(site->Hwnd());  // already focused: nothing
  host.SetFocus(other->Hwnd());
  EXPECT_EQ(a.log, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_EQ(b.log, (std::vector<std::string>{"enter"}));
}

TEST_F(Headless, CaptureAndCursor) {
  host.GetScreen().cursor = {5, 6};
  EXPECT_EQ(host.GetCursorPos(), (host::Point{5, 6}));
  host.SetCapture(site->Hwnd());
  EXPECT_EQ(host.GetScreen().capture, site->Hwnd());
  host.ReleaseCapture();
  EXPECT_EQ(host.GetScreen().capture, 0);
}

TEST_F(Headless, DoEventsRunsOnlyTheMessagesPendingWhenCalled) {
  std::vector<int> ran;
  host.Post([&] {
    ran.push_back(1);
    host.Post([&] { ran.push_back(3); });
  });
  host.Post([&] { ran.push_back(2); });
  host.DoEvents();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  host.DoEvents();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(Headless, AnyOperationCanBeMadeToFail) {
  host.Faults().ResetCount();
  host.GetCursorPos();
  site->UserSurface().Cls();
  EXPECT_EQ(host.Faults().Count(), 2u);

  host.Faults().FailNth(2);
  EXPECT_NO_THROW(host.GetCursorPos());
  EXPECT_THROW(site->UserSurface().Line(0, 0, 1, 0, 0), RuntimeError);
  EXPECT_NO_THROW(host.GetCursorPos());  // once only

  host.Faults().FailOperation("GetWindowRect");
  EXPECT_THROW(host.GetWindowRect(site->Hwnd()), RuntimeError);
  EXPECT_THROW(host.GetWindowRect(site->Hwnd()), RuntimeError);
  host.Faults().Clear();
  EXPECT_NO_THROW(host.GetWindowRect(site->Hwnd()));
}

TEST_F(Headless, EventsAreRecordedAsRaisedAndHandlersCanChangeArguments) {
  site->onEvent = [](host::DispId id, std::span<Variant> args) {
    if (id == 12) args[0] = Variant::FromInteger(0);
  };
  std::vector<Variant> args{Variant::FromInteger(37), Variant::FromInteger(0)};
  site->RaiseEvent(12, args);
  EXPECT_EQ(args[0], Variant::FromInteger(0));
  ASSERT_EQ(site->Events().size(), 1u);
  EXPECT_EQ(site->Events()[0].args[0], Variant::FromInteger(37));
}

TEST_F(Headless, KeyStateReportsDownAndPressedSinceTheLastQuery) {
  host.SetKeyDown(host::kVkLButton, true);
  host.SetKeyDown(host::kVkLButton, false);
  EXPECT_EQ(host.GetAsyncKeyState(host::kVkLButton), 1);
  EXPECT_EQ(host.GetAsyncKeyState(host::kVkLButton), 0);
  host.SetKeyDown(host::kVkMButton, true);
  EXPECT_NE(host.GetAsyncKeyState(host::kVkMButton) & 0x8000, 0);
}

TEST(SettingsFileTest, ReadsTextAndNumbersAndIgnoresGarbage) {
  TempDir dir;
  ScopedEnv config(movarix::testing::kUserConfigVariable, dir.Path().string());
  SettingsFile file;
  EXPECT_EQ(file.Path(), (dir / "ombrel" / "settings.json").string());
  const auto query = [&] {
    return file.Query(host::SettingsRoot::CurrentUser, "Software\\Ombrel", "ErrorLog");
  };
  EXPECT_FALSE(query());  // no file
  WriteFile(file.Path(), R"({"Software\\Ombrel": {"ErrorLog": "*app*"}})");
  ASSERT_TRUE(query());
  EXPECT_EQ(query()->type, host::SettingType::Text);
  EXPECT_EQ(query()->data, "*app*");
  WriteFile(file.Path(), R"({"Software\\Ombrel": {"ErrorLog": 258}})");
  EXPECT_EQ(query()->type, host::SettingType::Dword);
  EXPECT_EQ(query()->data, std::string("\x02\x01\0\0", 4));
  for (const char* garbage : {"{not json", "[1,2]", R"({"Software\\Ombrel": 5})", "\xff\xfe"}) {
    WriteFile(file.Path(), garbage);
    EXPECT_FALSE(query()) << garbage;
  }
}

TEST(SettingsFileTest, HostFallsBackToTheFileOnlyWhenAskedTo) {
  TempDir dir;
  ScopedEnv config(movarix::testing::kUserConfigVariable, dir.Path().string());
  WriteFile(dir / "ombrel/settings.json", R"({"Software\\Ombrel": {"ErrorLog": "/x"}})");
  HeadlessHost memoryOnly{{.userSettingsFile = false}};
  EXPECT_FALSE(memoryOnly.Query(host::SettingsRoot::CurrentUser, "Software\\Ombrel", "ErrorLog"));
}

TEST(SettingsFileTest, HostReadsTheUserFile) {
  TempDir dir;
  ScopedEnv config(movarix::testing::kUserConfigVariable, dir.Path().string());
  WriteFile(dir / "ombrel/settings.json", R"({"Software\\Ombrel": {"ErrorLog": "/x"}})");
  HeadlessHost withFile{{.userSettingsFile = true}};
  EXPECT_EQ(withFile.Query(host::SettingsRoot::CurrentUser, "Software\\Ombrel", "ErrorLog")->data,
            "/x");
  withFile.SetTextSetting("Software\\Ombrel", "ErrorLog", "/y");  // memory wins
  EXPECT_EQ(withFile.Query(host::SettingsRoot::CurrentUser, "Software\\Ombrel", "ErrorLog")->data,
            "/y");
}

}  // namespace
}  // namespace movarix::headless
