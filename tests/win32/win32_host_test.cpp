// The Win32 host through its C interface and its platform services, under Wine: properties by
// name, the window messages, the parent's write-back of an event's arguments, the registry
// settings, and the yield that leaves input queued.
#include <gtest/gtest.h>

#include "movarix/host/data_object.h"
#include "movarix/host/message_box.h"
#include "movarix/host/platform.h"
#include "movarix/win32/tavrin_window.h"
#include "movarix/win32/win32_platform.h"

#include <windows.h>
// (these need the declarations of windows.h first)
#include <ole2.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSliderId = 3;

// What the parent does with the notifications it receives.
struct Parent {
  std::string dropped;          // the text of the last drop
  std::int32_t dropEffect = 0;  // written back into the drop's Effect
  int keyDowns = 0;
  short seenKey = 0;      // the KeyCode of the last KeyDown, as the parent got it
  short replaceKey = -1;  // -1: leave KeyCode as it is
  UINT destroyAt = 0;     // destroys the slider at this notification
};

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NOTIFY) {
    auto* parent = reinterpret_cast<Parent*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    auto* event = reinterpret_cast<NMHDR*>(l);
    if (parent != nullptr && parent->destroyAt == event->code) DestroyWindow(event->hwndFrom);
    if (parent != nullptr && event->code == MXTN_OLEDRAGDROP) {
      auto* drop = reinterpret_cast<MXNMOLE*>(event);
      if (const auto* data = static_cast<movarix::host::DataObject*>(drop->Data)) {
        parent->dropped = data->GetData(movarix::host::kFormatText);
      }
      drop->Effect = parent->dropEffect;
    }
    if (parent != nullptr && event->code == MXTN_KEYDOWN && event->idFrom == kSliderId) {
      ++parent->keyDowns;
      parent->seenKey = reinterpret_cast<MXNMKEY*>(event)->KeyCode;
      if (parent->replaceKey >= 0) reinterpret_cast<MXNMKEY*>(event)->KeyCode = parent->replaceKey;
    }
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

class Win32Host : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MovarixTavrinRegister());
    static const bool registered = [] {
      WNDCLASSEXW c{};
      c.cbSize = sizeof(c);
      c.lpfnWndProc = ParentProc;
      c.hInstance = GetModuleHandleW(nullptr);
      c.lpszClassName = L"MovarixTestParent";
      return RegisterClassExW(&c) != 0;
    }();
    ASSERT_TRUE(registered);
    parentWindow = CreateWindowExW(0, L"MovarixTestParent", L"", WS_POPUP, 0, 0, 300, 100, nullptr,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parentWindow, nullptr);
    SetWindowLongPtrW(parentWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&parent));
    slider = CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 0,
                             parentWindow, reinterpret_cast<HMENU>(kSliderId), nullptr, nullptr);
    ASSERT_NE(slider, nullptr);
  }
  void TearDown() override { DestroyWindow(parentWindow); }

  Parent parent;
  HWND parentWindow = nullptr;
  HWND slider = nullptr;
};

TEST_F(Win32Host, ANewSliderTakesTheGivenWidthAndTheFixedThickness) {
  RECT r;
  GetClientRect(slider, &r);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, 41);
}

// A box shorter than the shortest length the control draws is a normal state of a layout (a
// parent minimised, a layout not done yet): the window keeps the length it was given and shows
// the control clipped at that length, and no report opens, whichever way the size came.
TEST_F(Win32Host, ABoxTooShortClipsTheSliderAndReportsNothing) {
  struct Boxes final : movarix::host::MessageBoxService {
    int shown = 0;
    void Show(std::string_view, std::string_view, movarix::host::MessageBoxIcon) override {
      ++shown;
    }
  } boxes;
  movarix::host::Platform platform = movarix::host::CurrentPlatform();
  platform.messageBox = &boxes;
  const movarix::host::ScopedPlatform recording(platform);
  const auto length = [](HWND w, bool vertical) {
    RECT r;
    GetClientRect(w, &r);
    return vertical ? r.bottom : r.right;
  };
  const auto thumb = [this] {
    RECT r{};
    SendMessageW(slider, MXTM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r;
  };
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    ASSERT_EQ(MovarixTavrinSetLong(slider, "Orientation", vertical ? 1 : 0), MOVARIX_OK);
    for (const int given : {15, 0, 20, 21}) {
      SCOPED_TRACE(given);
      const int w = vertical ? 41 : given, h = vertical ? given : 41;
      MoveWindow(slider, 10, 10, w, h, TRUE);
      EXPECT_EQ(length(slider, vertical), given);
      SetWindowPos(slider, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
      EXPECT_EQ(length(slider, vertical), given);
      MovarixTavrinSetLong(slider, "Value", 7);  // a redraw at that size
      // Laid out as at the shortest length: 13 - 5.5 - 7 * 0.5 pixels from the start.
      const RECT t = thumb();
      EXPECT_EQ(vertical ? t.top : t.left, 4) << "thumb at " << t.left << "," << t.top;
      MovarixTavrinSetLong(slider, "Value", 0);
    }
  }
  EXPECT_EQ(boxes.shown, 0);
  HWND made = CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", WS_CHILD | WS_VISIBLE, 0, 0, 15, 41,
                              parentWindow, nullptr, nullptr, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(length(made, false), 15);
  EXPECT_EQ(boxes.shown, 0);
}

TEST_F(Win32Host, PropertiesByNameReportWhatWentWrong) {
  struct Case {
    const char* name;
    const char* text;  // set as text when not null, else as the number
    std::int32_t number;
    int result;
  };
  const Case cases[] = {
      {"Max", nullptr, 50, MOVARIX_OK},
      {"Value", "20", 0, MOVARIX_OK},
      {"TickStyle", nullptr, 2, MOVARIX_OK},
      {"Value", "twenty", 0, MOVARIX_E_BADVALUE},
      {"NoSuchProperty", nullptr, 1, MOVARIX_E_UNKNOWN},
      {nullptr, nullptr, 1, MOVARIX_E_UNKNOWN},
  };
  for (const Case& c : cases) {
    const int result = c.text != nullptr ? MovarixTavrinSetText(slider, c.name, c.text)
                                         : MovarixTavrinSetLong(slider, c.name, c.number);
    EXPECT_EQ(result, c.result) << (c.name ? c.name : "(null)");
  }
  std::int32_t v = 0;
  EXPECT_EQ(MovarixTavrinGetLong(slider, "Max", &v), MOVARIX_OK);
  EXPECT_EQ(v, 50);
  EXPECT_EQ(MovarixTavrinGetLong(slider, "Value", &v), MOVARIX_OK);
  EXPECT_EQ(v, 20);  // "twenty" changed nothing
  EXPECT_EQ(MovarixTavrinGetLong(slider, "TickStyle", &v), MOVARIX_OK);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(MovarixTavrinGetLong(slider, "NoSuchProperty", &v), MOVARIX_E_UNKNOWN);
  // Any other window is no slider.
  EXPECT_EQ(MovarixTavrinSetLong(parentWindow, "Max", 5), MOVARIX_E_NOTSLIDER);
  EXPECT_EQ(MovarixTavrinGetLong(nullptr, "Max", &v), MOVARIX_E_NOTSLIDER);
  EXPECT_EQ(movarix::win32::SliderOf(parentWindow), nullptr);
}

TEST_F(Win32Host, MessagesSetTheRangeAndTheValueAndTellWhereTheThumbIs) {
  SendMessageW(slider, MXTM_SETRANGE, static_cast<WPARAM>(-5), 20);
  EXPECT_EQ(SendMessageW(slider, MXTM_GETMIN, 0, 0), -5);
  EXPECT_EQ(SendMessageW(slider, MXTM_GETMAX, 0, 0), 20);
  EXPECT_EQ(SendMessageW(slider, MXTM_SETVALUE, 0, 99), 20);  // clamped to Max
  EXPECT_EQ(SendMessageW(slider, MXTM_SETVALUE, 0, -9), -5);
  EXPECT_EQ(SendMessageW(slider, MXTM_SETVALUE, 0, 7), 7);
  EXPECT_EQ(SendMessageW(slider, MXTM_GETVALUE, 0, 0), 7);
  RECT thumb{};
  ASSERT_TRUE(SendMessageW(slider, MXTM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb)));
  // The thumb's child window stands there, at the thumb's picture size.
  HWND child = FindWindowExW(slider, nullptr, L"MovarixTavrinThumb", nullptr);
  ASSERT_NE(child, nullptr);
  RECT shown;
  GetWindowRect(child, &shown);
  MapWindowPoints(nullptr, slider, reinterpret_cast<POINT*>(&shown), 2);
  EXPECT_TRUE(EqualRect(&thumb, &shown));
  movarix::Tavrin* control = movarix::win32::SliderOf(slider);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(thumb.right - thumb.left, control->S().Site().UserSurface().ScaleWidth());
}

TEST_F(Win32Host, TheParentsKeyCodeIsWhatTheControlGoesOnWith) {
  struct Case {
    short replaceKey;
    int delta;
  };
  const Case cases[] = {{-1, +1}, {0, 0}, {VK_LEFT, -1}};
  MovarixTavrinSetLong(slider, "Max", 10);
  for (const Case& c : cases) {
    MovarixTavrinSetLong(slider, "Value", 5);
    parent.replaceKey = c.replaceKey;
    const int before = parent.keyDowns;
    SendMessageW(slider, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(parent.keyDowns, before + 1);
    EXPECT_EQ(SendMessageW(slider, MXTM_GETVALUE, 0, 0), 5 + c.delta) << c.replaceKey;
  }
}

TEST_F(Win32Host, TheEventHandlerSeesEachEventBeforeTheParent) {
  std::string order;
  movarix::win32::SetEventHandler(slider, [&](NMHDR& e) {
    if (e.code == MXTN_KEYDOWN) {
      order += "handler ";
      reinterpret_cast<MXNMKEY&>(e).KeyCode = VK_LEFT;  // the parent sees what the handler left
    }
  });
  parent.replaceKey = -1;
  MovarixTavrinSetLong(slider, "Max", 10);
  MovarixTavrinSetLong(slider, "Value", 5);
  SendMessageW(slider, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(order, "handler ");
  EXPECT_EQ(parent.seenKey, VK_LEFT);  // after the handler
  EXPECT_EQ(SendMessageW(slider, MXTM_GETVALUE, 0, 0), 4);
}

TEST_F(Win32Host, TheParentMayDestroyTheSliderInsideItsEvents) {
  struct Case {
    UINT at;
    void (*act)(HWND slider);
  };
  const Case cases[] = {
      {MXTN_KEYDOWN, [](HWND s) { SendMessageW(s, WM_KEYDOWN, VK_RIGHT, 0); }},
      {MXTN_VALUECHANGED, [](HWND s) { SendMessageW(s, WM_KEYDOWN, VK_RIGHT, 0); }},
      {MXTN_VALUECHANGED, [](HWND s) { MovarixTavrinSetLong(s, "Value", 7); }},
      {MXTN_MOUSEDOWN,
       [](HWND s) { SendMessageW(s, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(190, 10)); }},
  };
  for (const Case& c : cases) {
    HWND s = CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 0,
                             parentWindow, reinterpret_cast<HMENU>(kSliderId), nullptr, nullptr);
    ASSERT_NE(s, nullptr);
    MovarixTavrinSetLong(s, "Max", 10);
    parent.destroyAt = c.at;
    c.act(s);
    parent.destroyAt = 0;
    EXPECT_FALSE(IsWindow(s)) << c.at - MXTN_FIRST;
    EXPECT_EQ(movarix::win32::SliderOf(s), nullptr);
  }
  // The other slider goes on.
  EXPECT_EQ(SendMessageW(slider, MXTM_SETVALUE, 0, 4), 4);
}

// Another window takes the pointer during a thumb drag (a menu, a popup, the cancel mode), or
// the slider is disabled: the drag ends as a release outside the windows. The tooltip goes, the
// thumb shows its normal (or disabled) picture, ValueChanged (static mode) and MouseUp reach the
// parent, the capture stays where it went, and the release that follows gives nothing more.
TEST_F(Win32Host, ACaptureTakenDuringAThumbDragEndsTheDrag) {
  struct Case {
    const char* name;
    void (*take)(HWND thumb, HWND other);
    long picture;  // the thumb's picture afterwards: normal, or disabled
  };
  const Case cases[] = {
      {"another window captures", [](HWND, HWND other) { SetCapture(other); }, 1},
      {"the cancel mode", [](HWND thumb, HWND) { SendMessageW(thumb, WM_CANCELMODE, 0, 0); }, 1},
      {"the slider disabled",
       [](HWND thumb, HWND) { MovarixTavrinSetLong(GetParent(thumb), "Enabled", 0); }, 3},
  };
  HWND child = FindWindowExW(slider, nullptr, L"MovarixTavrinThumb", nullptr);
  ASSERT_NE(child, nullptr);
  movarix::Tavrin* control = movarix::win32::SliderOf(slider);
  ASSERT_NE(control, nullptr);
  std::vector<UINT> codes;
  movarix::win32::SetEventHandler(slider, [&](NMHDR& e) { codes.push_back(e.code); });
  MovarixTavrinSetLong(slider, "Max", 10);
  MovarixTavrinSetLong(slider, "RaiseValueChanged", 0);  // static: one ValueChanged at the end
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto tipShown = [] {
      HWND tip = FindWindowW(L"MovarixToolWindow", nullptr);
      return tip != nullptr && IsWindowVisible(tip);
    };
    SendMessageW(child, WM_MOUSEMOVE, 0, MAKELPARAM(5, 10));
    SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
    SendMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 10));
    ASSERT_TRUE(tipShown());
    codes.clear();
    c.take(child, parentWindow);
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(control->S().PicID(), c.picture);
    EXPECT_EQ(control->State().PointerState, "");
    EXPECT_EQ(codes, (std::vector<UINT>{MXTN_VALUECHANGED, MXTN_MOUSEUP}));
    EXPECT_TRUE(GetCapture() == nullptr || GetCapture() == parentWindow);
    codes.clear();
    SendMessageW(child, WM_LBUTTONUP, 0, MAKELPARAM(30, 10));
    EXPECT_EQ(codes, std::vector<UINT>{});
    ReleaseCapture();
    MovarixTavrinSetLong(slider, "Enabled", -1);
  }
}

// Without a COM class of that name, the registration file in the user's configuration folder
// names the handler DLL, which takes the report: no message box (one would block this test).
TEST_F(Win32Host, WithoutTheComClassTheRegisteredHandlerDllTakesTheReport) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path config =
      std::filesystem::path(temp) / ("movarix-config-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(config / "ombrel" / "components");
  std::ofstream(config / "ombrel" / "components" / "OmbrelErrorHandler.ErrorHandler")
      << MOVARIX_TEST_HANDLER << "\n";
  const std::filesystem::path out = config / "reports.txt";
  _putenv_s("APPDATA", config.string().c_str());
  _putenv_s("MOVARIX_TEST_HANDLER_OUT", out.string().c_str());
  // The control itself set too narrow (a layout's box that narrow only clips it).
  movarix::win32::SliderOf(slider)->Site().SetWidth(15 * 15);
  std::ifstream in(out);
  std::string report;
  std::getline(in, report);
  EXPECT_NE(report.find("|380|Invalid property value|DrawSlider|230|Benutzersteuerelement|Tavrin"),
            std::string::npos)
      << report;
  in.close();
  std::error_code ec;
  std::filesystem::remove_all(config, ec);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"  // COM objects end through Release
// Text being dragged, and a source that drops as soon as no button is down.
class TextData final : public IDataObject, public IDropSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
      *out = static_cast<IDataObject*>(this);
    } else if (IsEqualIID(iid, IID_IDropSource)) {
      *out = static_cast<IDropSource*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives on the test's stack
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
    if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
    const wchar_t text[] = L"dropped text";
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    std::memcpy(GlobalLock(g), text, sizeof text);
    GlobalUnlock(g);
    m->tymed = TYMED_HGLOBAL, m->hGlobal = g, m->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
    return f->cfFormat == CF_UNICODETEXT && (f->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};
#pragma GCC diagnostic pop

// A drop on a slider in the manual drop mode: the parent gets the dragged text, and the
// effect it writes back is what the drag's source hears; without the drop mode nothing drops.
TEST_F(Win32Host, ADropReachesTheParentAndItsEffectGoesBackToTheSource) {
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  ShowWindow(parentWindow, SW_SHOW);
  UpdateWindow(parentWindow);
  RECT r;
  GetWindowRect(slider, &r);
  struct Case {
    std::int32_t mode, effectByParent;
    HRESULT result;
    DWORD effect;
    const char* text;
  };
  const Case cases[] = {{1, DROPEFFECT_COPY, DRAGDROP_S_DROP, DROPEFFECT_COPY, "dropped text"},
                        {1, DROPEFFECT_MOVE, DRAGDROP_S_DROP, DROPEFFECT_MOVE, "dropped text"},
                        {0, DROPEFFECT_COPY, DRAGDROP_S_DROP, DROPEFFECT_NONE, ""}};
  for (const Case& c : cases) {
    MovarixTavrinSetLong(slider, "OLEDropMode", c.mode);
    parent.dropped.clear();
    parent.dropEffect = c.effectByParent;
    SetCursorPos(r.left + 150, r.top + 30);  // the track, beside the thumb
    TextData data;
    DWORD effect = 0;
    const HRESULT hr = DoDragDrop(&data, &data, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    EXPECT_EQ(hr, c.result) << c.mode;
    EXPECT_EQ(effect, c.effect) << c.mode;
    EXPECT_EQ(parent.dropped, c.text) << c.mode;
  }
  OleUninitialize();
}

TEST(Win32Settings, TheRegistryValuesComeAsTheyAreStored) {
  movarix::win32::InstallWin32Platform();
  const std::string key = "Software\\Ombrel\\MovarixTest" + std::to_string(GetCurrentProcessId());
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &k, nullptr),
            ERROR_SUCCESS);
  const DWORD dword = 0x01020304;
  const BYTE binary[] = {0, 1, 2};
  RegSetValueExA(k, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\logs"), 8);
  RegSetValueExA(k, "Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%TEMP%"), 7);
  RegSetValueExA(k, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), 4);
  RegSetValueExA(k, "Bytes", 0, REG_BINARY, binary, 3);
  RegCloseKey(k);
  using movarix::host::SettingType;
  struct Case {
    const char* name;
    SettingType type;
    std::string data;
  };
  const Case cases[] = {{"Text", SettingType::Text, "C:\\logs"},
                        {"Expand", SettingType::ExpandText, "%TEMP%"},
                        {"Number", SettingType::Dword, std::string("\x04\x03\x02\x01", 4)},
                        {"Bytes", SettingType::Binary, std::string("\0\1\2", 3)}};
  movarix::host::SettingsStore& store = *movarix::host::CurrentPlatform().settings;
  for (const Case& c : cases) {
    const auto v = store.Query(movarix::host::SettingsRoot::CurrentUser, key, c.name);
    ASSERT_TRUE(v.has_value()) << c.name;
    EXPECT_EQ(v->type, c.type) << c.name;
    EXPECT_EQ(v->data, c.data) << c.name;
  }
  EXPECT_FALSE(store.Query(movarix::host::SettingsRoot::CurrentUser, key, "Missing").has_value());
  EXPECT_FALSE(
      store.Query(movarix::host::SettingsRoot::CurrentUser, key + "\\Missing", "Text").has_value());
  RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}

TEST(Win32Yield, HandlesWhatIsWaitingAndLeavesInputQueued) {
  static UINT handled = 0;  // the last message the window handled of those below
  WNDCLASSEXW c{};
  c.cbSize = sizeof(c);
  c.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_PAINT) {
      PAINTSTRUCT ps;
      BeginPaint(w, &ps);
      EndPaint(w, &ps);
    }
    if (m == WM_APP || m == WM_APP + 1 || m == WM_TIMER || m == WM_PAINT) handled = m;
    return m == WM_PAINT ? 0 : DefWindowProcW(w, m, wp, lp);
  };
  c.hInstance = GetModuleHandleW(nullptr);
  c.lpszClassName = L"MovarixTestYield";
  RegisterClassExW(&c);
  HWND window = CreateWindowExW(0, L"MovarixTestYield", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  SetForegroundWindow(window);
  SetFocus(window);
  UpdateWindow(window);
  // A key press from the keyboard (the input queue), waiting through every case.
  INPUT key[2] = {};
  key[0].type = key[1].type = INPUT_KEYBOARD;
  key[0].ki.wVk = key[1].ki.wVk = VK_F13;
  key[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(2, key, sizeof(INPUT)), 2u);
  struct Case {
    const char* name;
    UINT expected;
    void (*wait)(HWND window);  // leaves the message waiting
  };
  const Case cases[] = {
      {"a posted message", WM_APP, [](HWND w) { PostMessageW(w, WM_APP, 0, 0); }},
      {"a timer that is due", WM_TIMER, [](HWND w) { SetTimer(w, 1, 1, nullptr); }},
      {"a window to repaint", WM_PAINT, [](HWND w) { InvalidateRect(w, nullptr, FALSE); }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    handled = 0;
    row.wait(window);
    Sleep(50);
    movarix::win32::YieldOnce();
    KillTimer(window, 1);
    EXPECT_EQ(handled, row.expected);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE))
        << "the key press was taken out of the queue by the yield";
  }
  // A message another thread sends waits until the yield takes it.
  handled = 0;
  std::thread sender([window] {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_APP + 1, 0, 0, SMTO_NORMAL, 5000, &result);
  });
  Sleep(100);
  movarix::win32::YieldOnce();
  sender.join();
  EXPECT_EQ(handled, static_cast<UINT>(WM_APP + 1));
  DestroyWindow(window);
}

}  // namespace
