/* movarix-demo.exe: sliders in the main looks of the control on one window, with a log of
 * their events. Written in plain C against the C interface, as any Win32 program would use it.
 * A KeyDown of the Left arrow is turned into no key by the demo (the log shows it, and the
 * thumb stays), to show how a parent changes an event's arguments. The layout is in pixels of
 * 96 DPI, scaled to the screen's DPI as a program does (the sliders show the control's pixels at
 * the DPI's whole factor: doubled at 192 DPI). */
#include <stdio.h>
#include <windows.h>

#include "movarix/win32/tavrin.h"

enum { kLogId = 100, kFirstSliderId = 200 };

typedef struct Look {
  const wchar_t* label;
  int x, y, width, height;
  const char* settings; /* "Name=Value;..." */
} Look;

static const Look kLooks[] = {
    {L"Blue, ticks below", 16, 28, 240, 41, "Max=20;Value=5;TickFrequency=2"},
    {L"Silver, ticks on both sides, dynamic", 16, 100, 240, 41,
     "ColorStyle=1;TickStyle=2;Max=10;Value=3;RaiseValueChanged=1"},
    {L"Olive, ticks above", 16, 172, 240, 41, "ColorStyle=2;TickStyle=1;Max=10;Value=7"},
    {L"Selection range", 16, 244, 240, 41,
     "SelectRange=-1;Max=50;TickFrequency=5;SelStart=10;SelLength=25;Value=20"},
    {L"Transparent, no ticks", 16, 316, 240, 41, "BackStyle=0;TickStyle=3;Max=100;Value=60"},
    {L"Disabled", 16, 388, 240, 41, "Max=10;Value=4;Enabled=0"},
    {L"Vertical", 290, 28, 41, 200, "Orientation=1;Max=10;Value=2;TickStyle=2"},
};

static HWND g_log;
static int g_dpi = 96;

/* A length of the 96-DPI layout at the screen's DPI. */
static int Px(int length) { return MulDiv(length, g_dpi, 96); }

static void Log(const wchar_t* text) {
  int count = (int)SendMessageW(g_log, LB_ADDSTRING, 0, (LPARAM)text);
  SendMessageW(g_log, LB_SETTOPINDEX, (WPARAM)count, 0);
}

/* "Name=Value;Name=Value" onto the slider. */
static void Apply(HWND slider, const char* settings) {
  char buffer[256];
  char* item;
  char* next = NULL;
  lstrcpynA(buffer, settings, sizeof buffer);
  for (item = strtok_s(buffer, ";", &next); item != NULL; item = strtok_s(NULL, ";", &next)) {
    char* value = strchr(item, '=');
    if (value == NULL) continue;
    *value++ = '\0';
    MovarixTavrinSetText(slider, item, value);
  }
}

static const wchar_t* EventName(UINT code) {
  switch (code) {
    case MXTN_CLICK: return L"Click";
    case MXTN_MOUSEUP: return L"MouseUp";
    case MXTN_MOUSEMOVE: return L"MouseMove";
    case MXTN_MOUSEDOWN: return L"MouseDown";
    case MXTN_KEYDOWN: return L"KeyDown";
    case MXTN_KEYUP: return L"KeyUp";
    case MXTN_VALUECHANGED: return L"ValueChanged";
    case MXTN_OLECOMPLETEDRAG: return L"OLECompleteDrag";
    case MXTN_OLEDRAGDROP: return L"OLEDragDrop";
    case MXTN_OLEDRAGOVER: return L"OLEDragOver";
    case MXTN_OLEGIVEFEEDBACK: return L"OLEGiveFeedback";
    case MXTN_OLESETDATA: return L"OLESetData";
    case MXTN_OLESTARTDRAG: return L"OLEStartDrag";
    default: return NULL;
  }
}

static LRESULT OnNotify(NMHDR* event) {
  wchar_t line[160];
  const wchar_t* name = EventName(event->code);
  int slider = (int)event->idFrom - kFirstSliderId + 1;
  if (name == NULL) return 0;
  if (event->code == MXTN_MOUSEMOVE) return 0; /* too many to read */
  if (event->code == MXTN_MOUSEDOWN || event->code == MXTN_MOUSEUP) {
    MXNMMOUSE* m = (MXNMMOUSE*)event;
    swprintf(line, 160, L"%d %ls button %d shift %d at %g, %g", slider, name, m->Button, m->Shift,
             (double)m->X, (double)m->Y);
  } else if (event->code == MXTN_KEYDOWN || event->code == MXTN_KEYUP) {
    MXNMKEY* k = (MXNMKEY*)event;
    swprintf(line, 160, L"%d %ls key %d shift %d", slider, name, k->KeyCode, k->Shift);
    if (event->code == MXTN_KEYDOWN && k->KeyCode == VK_LEFT) {
      k->KeyCode = 0; /* the control goes on with no key */
      wcscat_s(line, 160, L" (taken by the demo)");
    }
  } else if (event->code == MXTN_VALUECHANGED) {
    swprintf(line, 160, L"%d %ls: %d", slider, name,
             (int)SendMessageW(event->hwndFrom, MXTM_GETVALUE, 0, 0));
  } else {
    swprintf(line, 160, L"%d %ls", slider, name);
  }
  Log(line);
  return 0;
}

static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CREATE: {
      const HINSTANCE instance = ((CREATESTRUCTW*)l)->hInstance;
      const HFONT font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
      int i;
      for (i = 0; i < (int)(sizeof kLooks / sizeof kLooks[0]); ++i) {
        const Look* look = &kLooks[i];
        HWND label =
            CreateWindowExW(0, L"STATIC", look->label, WS_CHILD | WS_VISIBLE, Px(look->x),
                            Px(look->y - 16), Px(260), Px(16), window, NULL, instance, NULL);
        HWND slider =
            CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                            Px(look->x), Px(look->y), Px(look->width), Px(look->height), window,
                            (HMENU)(INT_PTR)(kFirstSliderId + i), instance, NULL);
        SendMessageW(label, WM_SETFONT, (WPARAM)font, TRUE);
        Apply(slider, look->settings);
        /* The thickness snaps to 41 pixels across the orientation in force: a vertical slider
         * gets its length once it is vertical. */
        SetWindowPos(slider, NULL, 0, 0, Px(look->width), Px(look->height),
                     SWP_NOMOVE | SWP_NOZORDER);
      }
      g_log =
          CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, Px(350),
                          Px(12), Px(330), Px(420), window, (HMENU)(INT_PTR)kLogId, instance, NULL);
      SendMessageW(g_log, WM_SETFONT, (WPARAM)font, TRUE);
      Log(L"Drag a thumb, click the track, use the arrow keys (Left is taken by the demo).");
      return 0;
    }
    case WM_SIZE: {
      /* A narrow window squeezes the horizontal sliders (down to nothing): the control shows
       * itself clipped and reports no error, as in any layout. */
      const int width = (int)LOWORD(l);
      int i;
      for (i = 0; i < (int)(sizeof kLooks / sizeof kLooks[0]); ++i) {
        const Look* look = &kLooks[i];
        HWND slider = GetDlgItem(window, kFirstSliderId + i);
        int length = width - Px(look->x) - Px(16);
        if (slider == NULL || look->height > look->width) continue;
        if (length > Px(look->width)) length = Px(look->width);
        if (length < 0) length = 0;
        SetWindowPos(slider, NULL, 0, 0, length, Px(look->height), SWP_NOMOVE | SWP_NOZORDER);
      }
      return 0;
    }
    case WM_NOTIFY: return OnNotify((NMHDR*)l);
    case WM_CTLCOLORSTATIC: return (LRESULT)GetSysColorBrush(COLOR_BTNFACE);
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, w, l);
  }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  WNDCLASSEXW c;
  HWND window;
  MSG msg;
  (void)previous;
  (void)commandLine;
  if (!MovarixTavrinRegister()) return 1;
  {
    HDC screen = GetDC(NULL);
    if (screen != NULL) {
      g_dpi = GetDeviceCaps(screen, LOGPIXELSX);
      ReleaseDC(NULL, screen);
    }
    if (g_dpi <= 0) g_dpi = 96;
  }
  ZeroMemory(&c, sizeof c);
  c.cbSize = sizeof c;
  c.lpfnWndProc = MainProc;
  c.hInstance = instance;
  c.hCursor = LoadCursorW(NULL, IDC_ARROW);
  c.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  c.lpszClassName = L"MovarixDemo";
  if (!RegisterClassExW(&c)) return 1;
  window = CreateWindowExW(0, L"MovarixDemo", L"Movarix demo", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                           CW_USEDEFAULT, Px(710), Px(480), NULL, NULL, instance, NULL);
  if (window == NULL) return 1;
  ShowWindow(window, show);
  while (GetMessageW(&msg, NULL, 0, 0) > 0) {
    if (IsDialogMessageW(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return (int)msg.wParam;
}
