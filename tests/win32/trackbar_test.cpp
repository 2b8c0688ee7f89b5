// The trackbar compatibility of the slider window, beside Wine's own trackbar
// (msctls_trackbar32) in the same program: the TBM_* messages, the TBS_* styles, and the
// WM_HSCROLL/WM_VSCROLL codes the same real input gives to the parent of each.
#include <gtest/gtest.h>

#include "movarix/win32/tavrin_window.h"
#include "movarix/win32/trackbar.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// The parent records the scroll codes of each child, in order.
struct Scrolls {
  std::vector<std::string> of[2];  // [0] the trackbar's, [1] the slider's
  HWND children[2] = {};
};
Scrolls* g_scrolls = nullptr;

const char* CodeName(WORD code) {
  switch (code) {
    case TB_LINEUP: return "LINEUP";
    case TB_LINEDOWN: return "LINEDOWN";
    case TB_PAGEUP: return "PAGEUP";
    case TB_PAGEDOWN: return "PAGEDOWN";
    case TB_THUMBPOSITION: return "THUMBPOSITION";
    case TB_THUMBTRACK: return "THUMBTRACK";
    case TB_TOP: return "TOP";
    case TB_BOTTOM: return "BOTTOM";
    case TB_ENDTRACK: return "ENDTRACK";
    default: return "?";
  }
}

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if ((message == WM_HSCROLL || message == WM_VSCROLL) && g_scrolls != nullptr) {
    for (int i = 0; i < 2; ++i) {
      if (reinterpret_cast<HWND>(l) == g_scrolls->children[i]) {
        std::string& last = g_scrolls->of[i].emplace_back(CodeName(LOWORD(w)));
        if (message == WM_VSCROLL) last += "(v)";
      }
    }
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

struct Trackbars : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(MovarixTavrinRegister());
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&controls));
    static const bool registered = [] {
      WNDCLASSEXW c{};
      c.cbSize = sizeof(c);
      c.lpfnWndProc = ParentProc;
      c.hInstance = GetModuleHandleW(nullptr);
      c.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
      c.lpszClassName = L"MovarixTrackbarParent";
      return RegisterClassExW(&c) != 0;
    }();
    ASSERT_TRUE(registered);
    parent = CreateWindowExW(0, L"MovarixTrackbarParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600,
                             300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    g_scrolls = &scrolls;
  }
  void TearDown() override {
    g_scrolls = nullptr;
    DestroyWindow(parent);
  }
  // The common control and the slider with the same trackbar styles, side by side.
  void CreatePair(DWORD styles, int width, int height) {
    const DWORD common = WS_CHILD | WS_VISIBLE | WS_TABSTOP | styles;
    scrolls.children[0] = CreateWindowExW(0, TRACKBAR_CLASSW, L"", common, 20, 20, width, height,
                                          parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    scrolls.children[1] =
        CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", common | MXTS_TRACKBAR, 300, 20, width,
                        height, parent, reinterpret_cast<HMENU>(2), nullptr, nullptr);
    ASSERT_NE(scrolls.children[0], nullptr);
    ASSERT_NE(scrolls.children[1], nullptr);
    for (HWND c : scrolls.children) {
      SendMessageW(c, TBM_SETRANGE, TRUE, MAKELONG(0, 10));
      SendMessageW(c, TBM_SETPAGESIZE, 0, 2);
      SendMessageW(c, TBM_SETPOS, TRUE, 3);
    }
    Pump();
  }
  static void Pump() {
    for (int i = 0; i < 3; ++i) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      Sleep(15);
    }
  }
  static void Mouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof(in));
    Pump();
  }
  static void Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof(in));
    Pump();
  }
  // A point of `child` (client pixels) on the screen.
  static POINT Screen(HWND child, int x, int y) {
    POINT p{x, y};
    ClientToScreen(child, &p);
    return p;
  }
  static POINT ThumbCentre(HWND child) {
    RECT r{};
    SendMessageW(child, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&r));
    return Screen(child, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static std::string Joined(const std::vector<std::string>& codes) {
    std::string all;
    for (const std::string& c : codes) all += c + " ";
    return all;
  }

  HWND parent = nullptr;
  Scrolls scrolls;
};

TEST_F(Trackbars, TheMessagesReadAndWriteTheProperties) {
  CreatePair(TBS_AUTOTICKS | TBS_ENABLESELRANGE, 200, 41);
  HWND s = scrolls.children[1];
  struct Case {
    UINT message;
    WPARAM w;
    LPARAM l;
    LRESULT result;  // what the message returns
    const char* property;
    std::int32_t value;  // the property afterwards
  };
  const Case cases[] = {
      {TBM_SETRANGE, TRUE, MAKELONG(-5, 40), 0, "Min", -5},
      {TBM_GETRANGEMAX, 0, 0, 40, "Max", 40},
      {TBM_SETRANGEMAX, TRUE, 50, 0, "Max", 50},
      {TBM_SETRANGEMIN, TRUE, 0, 0, "Min", 0},
      {TBM_GETRANGEMIN, 0, 0, 0, "Min", 0},
      {TBM_SETPOS, TRUE, 99, 0, "Value", 50},  // clamped
      {TBM_SETPOS, TRUE, 12, 0, "Value", 12},
      {TBM_GETPOS, 0, 0, 12, "Value", 12},
      {TBM_SETPAGESIZE, 0, 7, 2, "LargeChange", 7},
      {TBM_GETPAGESIZE, 0, 0, 7, "LargeChange", 7},
      {TBM_SETLINESIZE, 0, 3, 1, "SmallChange", 3},
      {TBM_GETLINESIZE, 0, 0, 3, "SmallChange", 3},
      {TBM_SETTICFREQ, 10, 0, 0, "TickFrequency", 10},
      {TBM_GETNUMTICS, 0, 0, 6, "TickFrequency", 10},  // 0 and 50, and 10 to 40
      {TBM_SETSEL, TRUE, MAKELONG(5, 20), 0, "SelLength", 15},
      {TBM_GETSELSTART, 0, 0, 5, "SelStart", 5},
      {TBM_SETSELEND, TRUE, 30, 0, "SelLength", 25},
      {TBM_SETSELSTART, TRUE, 10, 0, "SelLength", 20},
      {TBM_GETSELEND, 0, 0, 30, "SelStart", 10},
      {TBM_CLEARSEL, TRUE, 0, 0, "SelLength", 0},
      {TBM_SETTIPSIDE, TBTS_BOTTOM, 0, TBTS_TOP, "TextPosition", 1},
      {TBM_SETTIPSIDE, TBTS_TOP, 0, TBTS_BOTTOM, "TextPosition", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageW(s, c.message, c.w, c.l), c.result) << c.message - WM_USER;
    std::int32_t v = 0;
    EXPECT_EQ(MovarixTavrinGetLong(s, c.property, &v), MOVARIX_OK);
    EXPECT_EQ(v, c.value) << c.message - WM_USER << " " << c.property;
  }
  // The thumb and the channel where the control draws them.
  RECT thumb{}, channel{}, client{};
  SendMessageW(s, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  SendMessageW(s, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  GetClientRect(s, &client);
  RECT shown{};
  GetWindowRect(FindWindowExW(s, nullptr, L"MovarixTavrinThumb", nullptr), &shown);
  MapWindowPoints(nullptr, s, reinterpret_cast<POINT*>(&shown), 2);
  EXPECT_TRUE(EqualRect(&thumb, &shown));
  EXPECT_EQ(channel.left, 8);
  EXPECT_EQ(channel.right, client.right - 8);
  EXPECT_LT(channel.top, (thumb.top + thumb.bottom) / 2);
  EXPECT_GT(channel.bottom, (thumb.top + thumb.bottom) / 2);
}

TEST_F(Trackbars, TheStylesAtCreationSetTheProperties) {
  struct Case {
    DWORD style;
    std::int32_t orientation, tickStyle, selectRange, showToolTip;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {TBS_VERT | TBS_LEFT, 1, 1, 0, 0},
      {TBS_BOTH | TBS_TOOLTIPS, 0, 2, 0, -1},
      {TBS_NOTICKS | TBS_ENABLESELRANGE, 0, 3, -1, 0},
  };
  for (const Case& c : cases) {
    const bool vertical = (c.style & TBS_VERT) != 0;
    HWND s = CreateWindowExW(
        0, MOVARIX_TAVRIN_CLASS, L"", WS_CHILD | WS_VISIBLE | MXTS_TRACKBAR | c.style, 0, 0,
        vertical ? 41 : 150, vertical ? 150 : 41, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(s, nullptr);
    const auto get = [&](const char* name) {
      std::int32_t v = 99;
      MovarixTavrinGetLong(s, name, &v);
      return v;
    };
    EXPECT_EQ(get("Orientation"), c.orientation) << c.style;
    EXPECT_EQ(get("TickStyle"), c.tickStyle) << c.style;
    EXPECT_EQ(get("SelectRange"), c.selectRange) << c.style;
    EXPECT_EQ(get("ShowToolTip"), c.showToolTip) << c.style;
    EXPECT_EQ(SendMessageW(s, TBM_GETRANGEMAX, 0, 0), 100);  // a trackbar's range
    EXPECT_EQ(SendMessageW(s, TBM_GETPAGESIZE, 0, 0), 20);
    DestroyWindow(s);
  }
  // Without the style bit the slider stays as it was.
  HWND plain = CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", WS_CHILD | TBS_VERT | TBS_NOTICKS, 0,
                               0, 150, 41, parent, nullptr, nullptr, nullptr);
  std::int32_t v = 99;
  MovarixTavrinGetLong(plain, "Orientation", &v);
  EXPECT_EQ(v, 0);
  MovarixTavrinGetLong(plain, "TickStyle", &v);
  EXPECT_EQ(v, 0);
}

// The same real input on each control: the parent hears the same codes in the same order.
TEST_F(Trackbars, TheParentHearsTheTrackbarsCodesInItsOrder) {
  struct Case {
    const char* what;
    DWORD style;
    void (*act)(HWND child);
  };
  const Case cases[] = {
      {"thumb drag", 0,
       [](HWND c) {
         const POINT p = ThumbCentre(c);
         SetCursorPos(p.x, p.y);
         Pump();
         Mouse(MOUSEEVENTF_LEFTDOWN);
         for (int i = 1; i <= 4; ++i) {
           SetCursorPos(p.x + 25 * i, p.y);  // each step moves the value
           Pump();
         }
         Mouse(MOUSEEVENTF_LEFTUP);
       }},
      {"track press", 0,
       [](HWND c) {
         const POINT p = ThumbCentre(c);
         SetCursorPos(p.x + 80, p.y);
         Pump();
         Mouse(MOUSEEVENTF_LEFTDOWN);
         Mouse(MOUSEEVENTF_LEFTUP);
       }},
      {"track press before", 0,
       [](HWND c) {
         const POINT p = ThumbCentre(c);
         SetCursorPos(p.x - 30, p.y);
         Pump();
         Mouse(MOUSEEVENTF_LEFTDOWN);
         Mouse(MOUSEEVENTF_LEFTUP);
       }},
      {"keys", 0,
       [](HWND c) {
         SetFocus(c);
         Pump();
         Key(VK_RIGHT, false);
         Key(VK_RIGHT, true);
         Key(VK_LEFT, false);
         Key(VK_LEFT, true);
       }},
      {"vertical keys", TBS_VERT,
       [](HWND c) {
         SetFocus(c);
         Pump();
         Key(VK_RIGHT, false);
         Key(VK_RIGHT, true);
       }},
  };
  for (const Case& c : cases) {
    const bool vertical = (c.style & TBS_VERT) != 0;
    CreatePair(c.style, vertical ? 41 : 200, vertical ? 200 : 41);
    for (int i = 0; i < 2; ++i) {
      scrolls.of[i].clear();
      c.act(scrolls.children[i]);
    }
    EXPECT_EQ(Joined(scrolls.of[1]), Joined(scrolls.of[0])) << c.what;
    EXPECT_FALSE(scrolls.of[0].empty()) << c.what;
    for (HWND& child : scrolls.children) {
      DestroyWindow(child);
      child = nullptr;
    }
  }
}

}  // namespace
