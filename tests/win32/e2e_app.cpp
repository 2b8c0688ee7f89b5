// The program the Win32 end-to-end test drives: one slider on a top-level window beside an
// edit box, run under Wine on an X server of its own while the real pointer and keyboard act
// on it. It reads commands from standard input, one a line, and prints on standard output:
//   ready                                  once the window is shown
//   cb NAME ARGS / nt NAME ARGS            each event, as the C++ handler and then the parent's
//                                          WM_NOTIFY see it
//   rect L T R B / thumb L T R B           screen rectangles (right and bottom exclusive)
//   state value=V focus=F capture=C pic=P  F: 1 when the slider has the focus; C: slider,
//                                          thumb, other or none
//   tip none / tip L T R B EXSTYLE         the value tooltip's window
//   done COMMAND                           after every command
// Commands: rect, state, tip, shot FILE [tip|screen] (the slider's, the tooltip's or the whole
// screen's pixels as a binary PPM), hit (whether the pointer at each pixel of the slider reaches
// the window that shows it), background (the parent's background colour), set NAME VALUE,
// size W H (the parent's SetWindowPos), width W (the control's own width, in pixels), swapkeys (the
// parent turns Right into Left from then on), focus (to the edit box), quit.
#include "movarix/win32/tavrin.h"
#include "movarix/win32/tavrin_window.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT kCommand = WM_APP + 1;
constexpr int kSliderId = 7;
HWND g_main, g_slider, g_edit;
bool g_swapKeys = false;

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The shortest text that reads back as the same number, as the movarix tool prints it.
std::string Number(float v) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

std::string Describe(const NMHDR& e) {
  switch (e.code) {
    case MXTN_CLICK: return "Click";
    case MXTN_VALUECHANGED: return "ValueChanged";
    case MXTN_MOUSEDOWN:
    case MXTN_MOUSEMOVE:
    case MXTN_MOUSEUP: {
      const auto& m = reinterpret_cast<const MXNMMOUSE&>(e);
      const char* name = e.code == MXTN_MOUSEDOWN   ? "MouseDown"
                         : e.code == MXTN_MOUSEMOVE ? "MouseMove"
                                                    : "MouseUp";
      return std::string(name) + " " + std::to_string(m.Button) + " " + std::to_string(m.Shift) +
             " " + Number(m.X) + " " + Number(m.Y);
    }
    case MXTN_KEYDOWN:
    case MXTN_KEYUP: {
      const auto& k = reinterpret_cast<const MXNMKEY&>(e);
      return std::string(e.code == MXTN_KEYDOWN ? "KeyDown " : "KeyUp ") +
             std::to_string(k.KeyCode) + " " + std::to_string(k.Shift);
    }
    default: return "Other " + std::to_string(e.code - MXTN_FIRST);
  }
}

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
         " " + std::to_string(r.bottom);
}

HWND Thumb() { return FindWindowExW(g_slider, nullptr, L"MovarixTavrinThumb", nullptr); }

// A window's pixels as the screen shows them.
bool Shot(HWND window, const std::string& file) {
  RECT r;
  if (window == GetDesktopWindow()) {
    r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  } else if (window == nullptr || !GetWindowRect(window, &r)) {
    return false;
  }
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  const bool ok = BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY) != 0;
  GdiFlush();
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << w << " " << h << "\n255\n";
  const auto* p = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < w * h; ++i) {
    const char rgb[3] = {static_cast<char>((p[i] >> 16) & 0xFF),
                         static_cast<char>((p[i] >> 8) & 0xFF), static_cast<char>(p[i] & 0xFF)};
    out.write(rgb, 3);
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ok && static_cast<bool>(out);
}

void Run(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "rect") {
    RECT r;
    GetWindowRect(g_slider, &r);
    Print("rect " + RectText(r));
    GetWindowRect(Thumb(), &r);
    Print("thumb " + RectText(r));
  } else if (command == "state") {
    const HWND capture = GetCapture();
    const char* who = capture == nullptr    ? "none"
                      : capture == g_slider ? "slider"
                      : capture == Thumb()  ? "thumb"
                                            : "other";
    std::int32_t pic = 0;
    if (movarix::Tavrin* slider = movarix::win32::SliderOf(g_slider)) {
      pic = slider->S().PicID();
    }
    Print("state value=" + std::to_string(SendMessageW(g_slider, MXTM_GETVALUE, 0, 0)) +
          " focus=" + std::to_string(GetFocus() == g_slider ? 1 : 0) + " capture=" + who +
          " pic=" + std::to_string(pic));
  } else if (command == "tip") {
    HWND tip = FindWindowW(L"MovarixToolWindow", nullptr);
    if (tip == nullptr || !IsWindowVisible(tip)) {
      Print("tip none");
    } else {
      RECT r;
      GetWindowRect(tip, &r);
      Print("tip " + RectText(r) + " " +
            std::to_string(static_cast<unsigned long>(GetWindowLongPtrW(tip, GWL_EXSTYLE))));
    }
  } else if (command == "shot") {
    std::string file, which;
    words >> file >> which;
    const HWND window = which == "tip"      ? FindWindowW(L"MovarixToolWindow", nullptr)
                        : which == "screen" ? GetDesktopWindow()
                                            : g_slider;
    if (!Shot(window, file)) Print("error shot");
  } else if (command == "hit") {
    // For every pixel of the slider's rectangle: does the pointer there reach the window that
    // shows it? The thumb where its picture is not the key colour, else the slider where its
    // surface is not the key colour (or it is opaque), else the parent beneath.
    movarix::Tavrin* control = movarix::win32::SliderOf(g_slider);
    const movarix::host::Surface& surface = control->Site().UserSurface();
    const movarix::host::Surface& thumb = control->ThumbSite().UserSurface();
    const movarix::host::PixelBuffer* picture = thumb.BackgroundPicture().Buffer();
    RECT r, t;
    GetWindowRect(g_slider, &r);
    GetWindowRect(Thumb(), &t);
    // Device pixels per control pixel (the window's width over the control's).
    const int k = std::max<int>(1, (r.right - r.left) / std::max(1, surface.Pixels().width));
    int wrong = 0, onThumb = 0, onSlider = 0, onParent = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        const POINT p{x, y};
        HWND expected = g_main;
        if (picture != nullptr && PtInRect(&t, p) &&
            picture->At((x - t.left) / k, (y - t.top) / k) != thumb.MaskColor()) {
          expected = Thumb();
        } else if (!surface.Transparent() ||
                   surface.Pixels().At((x - r.left) / k, (y - r.top) / k) != surface.MaskColor()) {
          expected = g_slider;
        }
        const HWND got = WindowFromPoint(p);
        wrong += got != expected;
        onThumb += got == Thumb(), onSlider += got == g_slider, onParent += got == g_main;
      }
    }
    Print("hit wrong=" + std::to_string(wrong) + " thumb=" + std::to_string(onThumb) +
          " slider=" + std::to_string(onSlider) + " parent=" + std::to_string(onParent));
  } else if (command == "set") {
    std::string name, value;
    words >> name >> value;
    if (MovarixTavrinSetText(g_slider, name.c_str(), value.c_str()) != MOVARIX_OK) {
      Print("error set " + name);
    }
  } else if (command == "size") {
    int w = 0, h = 0;
    words >> w >> h;
    SetWindowPos(g_slider, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
  } else if (command == "frame") {  // the main window's size, the edit box at its right edge
    int w = 0, h = 0;
    words >> w >> h;
    SetWindowPos(g_main, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(g_edit, nullptr, w - 110, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  } else if (command == "width") {
    int w = 0;
    words >> w;
    movarix::win32::SliderOf(g_slider)->Site().SetWidth(w * 15);  // in twips
  } else if (command == "background") {
    const COLORREF c = GetSysColor(COLOR_BTNFACE);  // the parent's background brush
    Print("background " + std::to_string(GetRValue(c)) + " " + std::to_string(GetGValue(c)) + " " +
          std::to_string(GetBValue(c)));
  } else if (command == "swapkeys") {
    g_swapKeys = true;
  } else if (command == "focus") {
    SetFocus(g_edit);
  } else if (command == "quit") {
    DestroyWindow(g_main);
  }
  Print("done " + command);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_NOTIFY: {
      auto* e = reinterpret_cast<NMHDR*>(l);
      if (e->idFrom != kSliderId || e->hwndFrom != g_slider) return 0;
      Print("nt " + Describe(*e));
      if (g_swapKeys && e->code == MXTN_KEYDOWN) {
        auto* k = reinterpret_cast<MXNMKEY*>(e);
        if (k->KeyCode == VK_RIGHT) k->KeyCode = VK_LEFT;  // written back to the control
      }
      return 0;
    }
    case kCommand: {
      std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(l));
      Run(*line);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, w, l);
  }
}

}  // namespace

int main() {
  if (!MovarixTavrinRegister()) return 1;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW c{};
  c.cbSize = sizeof(c);
  c.lpfnWndProc = MainProc;
  c.hInstance = instance;
  c.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  c.lpszClassName = L"MovarixE2E";
  RegisterClassExW(&c);
  // No frame: the client area starts at the window's corner, wherever a window manager is.
  g_main = CreateWindowExW(0, L"MovarixE2E", L"Movarix e2e", WS_POPUP | WS_VISIBLE, 100, 100, 400,
                           160, nullptr, nullptr, instance, nullptr);
  g_slider =
      CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 40, 60, 200,
                      41, g_main, reinterpret_cast<HMENU>(kSliderId), instance, nullptr);
  g_edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 260,
                           60, 100, 24, g_main, nullptr, instance, nullptr);
  if (g_main == nullptr || g_slider == nullptr) return 1;
  MovarixTavrinSetLong(g_slider, "Max", 10);
  MovarixTavrinSetLong(g_slider, "Value", 3);
  movarix::win32::SetEventHandler(g_slider, [](NMHDR& e) { Print("cb " + Describe(e)); });
  UpdateWindow(g_main);
  Print("ready");
  std::thread([] {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      PostMessageW(g_main, kCommand, 0, reinterpret_cast<LPARAM>(new std::string(line)));
    }
  }).detach();
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
