// The slider as accessibility clients see it: the IAccessible that AccessibleObjectFromWindow
// gives for its client area (role, name, value, state, location, a value set by a client) and
// the window events of its value, focus and state.
#include <gtest/gtest.h>

#include "movarix/win32/tavrin.h"

#include <windows.h>
// (these need the declarations of windows.h first)
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<DWORD> g_events;
HWND g_watched = nullptr;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
  if (window == g_watched && object == OBJID_CLIENT && child == CHILDID_SELF) {
    g_events.push_back(event);
  }
}

void Pump() {
  for (int i = 0; i < 3; ++i) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
}

struct Accessible : ::testing::Test {
  void SetUp() override {
    InitSelf();
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_TRUE(MovarixTavrinRegister());
    parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    label = CreateWindowExW(0, L"STATIC", L"&Volume", WS_CHILD | WS_VISIBLE, 10, 0, 100, 10, parent,
                            nullptr, nullptr, nullptr);
    slider = CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10,
                             20, 200, 41, parent, reinterpret_cast<HMENU>(4), nullptr, nullptr);
    ASSERT_NE(slider, nullptr);
    MovarixTavrinSetLong(slider, "Max", 10);
    MovarixTavrinSetLong(slider, "Value", 3);
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(slider, static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&object))));
    ASSERT_NE(object, nullptr);
  }
  void TearDown() override {
    if (object != nullptr) object->Release();
    DestroyWindow(parent);
    CoUninitialize();
  }
  std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    BSTR text = nullptr;
    EXPECT_EQ((object->*get)(self, &text), S_OK);
    std::wstring out = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"(none)";
    SysFreeString(text);
    return out;
  }
  long State() {
    VARIANT state;
    VariantInit(&state);
    EXPECT_EQ(object->get_accState(self, &state), S_OK);
    return state.lVal;
  }

  HWND parent = nullptr, label = nullptr, slider = nullptr;
  IAccessible* object = nullptr;
  VARIANT self{};  // CHILDID_SELF
  void InitSelf() {
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
  }
};

TEST_F(Accessible, AClientReadsTheRoleNameValueStateAndLocation) {
  VARIANT role;
  VariantInit(&role);
  ASSERT_EQ(object->get_accRole(self, &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_SLIDER);
  EXPECT_EQ(Text(&IAccessible::get_accName), L"Volume");  // the label before it, without its &
  SetWindowTextW(slider, L"Balance");
  EXPECT_EQ(Text(&IAccessible::get_accName), L"Balance");
  EXPECT_EQ(Text(&IAccessible::get_accValue), L"3");
  SendMessageW(slider, MXTM_SETVALUE, 0, 8);
  EXPECT_EQ(Text(&IAccessible::get_accValue), L"8");

  EXPECT_EQ(State(), STATE_SYSTEM_FOCUSABLE);
  SetFocus(slider);
  EXPECT_EQ(State(), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
  EnableWindow(slider, FALSE);
  EXPECT_TRUE(State() & STATE_SYSTEM_UNAVAILABLE);
  EnableWindow(slider, TRUE);
  EXPECT_FALSE(State() & STATE_SYSTEM_UNAVAILABLE);

  long x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(object->accLocation(&x, &y, &w, &h, self), S_OK);
  RECT r;
  GetWindowRect(slider, &r);
  EXPECT_EQ(x, r.left);
  EXPECT_EQ(y, r.top);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 41);

  BSTR five = SysAllocString(L"5");
  EXPECT_EQ(object->put_accValue(self, five), S_OK);
  SysFreeString(five);
  EXPECT_EQ(SendMessageW(slider, MXTM_GETVALUE, 0, 0), 5);
  BSTR bad = SysAllocString(L"five");
  EXPECT_EQ(object->put_accValue(self, bad), E_INVALIDARG);
  SysFreeString(bad);
  EXPECT_EQ(SendMessageW(slider, MXTM_GETVALUE, 0, 0), 5);

  // A client that keeps the object past the window hears that it is gone.
  DestroyWindow(slider);
  BSTR value = nullptr;
  EXPECT_NE(object->get_accValue(self, &value), S_OK);
}

TEST_F(Accessible, ValueFocusAndStateChangesAreAnnounced) {
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr,
                                       OnEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  g_watched = slider;
  g_events.clear();
  struct Case {
    void (*act)(HWND slider);
    DWORD event;
  };
  const Case cases[] = {
      {[](HWND s) { SendMessageW(s, MXTM_SETVALUE, 0, 6); }, EVENT_OBJECT_VALUECHANGE},
      {[](HWND s) { SetFocus(s); }, EVENT_OBJECT_FOCUS},
      {[](HWND s) { EnableWindow(s, FALSE); }, EVENT_OBJECT_STATECHANGE},
  };
  for (const Case& c : cases) {
    g_events.clear();
    c.act(slider);
    Pump();
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), c.event), g_events.end()) << c.event;
  }
  g_watched = nullptr;
  UnhookWinEvent(hook);
}

}  // namespace
