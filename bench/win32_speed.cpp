// The slider window beside the common controls' trackbar (msctls_trackbar32) in one program,
// under Wine or Windows: creating windows, a drag step and a repaint, each timed with
// QueryPerformanceCounter in interleaved rounds; prints the medians and the ratios.
//   scripts/wine-run build/win32/bin/win32_speed_bench.exe [ROUNDS]   (on a display: xvfb-run)
//   ... win32_speed_bench.exe marks STEPS   one drag of STEPS steps on each control, between
//   titles of the main window ("mark trackbar", "mark slider", "mark end") that an X protocol
//   trace (xtrace) shows as property changes, so the requests of each drag can be counted.
// A drag step: the cursor moves, the captured window gets its WM_MOUSEMOVE, and the slider is
// brought up to date (UpdateWindow), as a program's message loop would.
#include "movarix/win32/tavrin.h"
#include "movarix/win32/trackbar.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / frequency;
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

HWND g_parent;

HWND Create(bool slider, int x, int y) {
  return CreateWindowExW(0, slider ? MOVARIX_TAVRIN_CLASS : TRACKBAR_CLASSW, L"",
                         WS_CHILD | WS_VISIBLE | (slider ? MXTS_TRACKBAR : 0), x, y, 200, 41,
                         g_parent, nullptr, nullptr, nullptr);
}

// Milliseconds to create (and show) `count` windows, then destroy them.
double Creation(bool slider, int count) {
  std::vector<HWND> windows;
  windows.reserve(static_cast<std::size_t>(count));
  const double start = Now();
  for (int i = 0; i < count; ++i) windows.push_back(Create(slider, (i % 3) * 210, 60));
  UpdateWindow(g_parent);
  const double took = Now() - start;
  for (HWND w : windows) DestroyWindow(w);
  Pump();
  return took * 1000;
}

// Milliseconds per drag step, over `steps` steps of one drag that moves the value each step.
double DragStep(HWND control, bool slider, int steps) {
  SendMessageW(control, TBM_SETRANGE, TRUE, MAKELONG(0, 10));
  SendMessageW(control, TBM_SETPOS, TRUE, 5);
  Pump();
  RECT thumb{};
  SendMessageW(control, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  POINT at{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  // The press: on the thumb's own window for the slider, on the trackbar for the trackbar.
  HWND pressed = control;
  POINT local = at;
  if (slider) {
    pressed = ChildWindowFromPoint(control, at);
    MapWindowPoints(control, pressed, &local, 1);
  }
  POINT screen = at;
  ClientToScreen(control, &screen);
  SetCursorPos(screen.x, screen.y);
  SendMessageW(pressed, WM_MOUSEMOVE, 0, MAKELPARAM(local.x, local.y));
  SendMessageW(pressed, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
  Pump();
  const double start = Now();
  for (int i = 0; i < steps; ++i) {
    const int dx = (i % 2 == 0) ? 40 : 0;  // two values apart, back and forth
    HWND captured = GetCapture() != nullptr ? GetCapture() : pressed;
    POINT p{screen.x + dx, screen.y};
    SetCursorPos(p.x, p.y);
    ScreenToClient(captured, &p);
    SendMessageW(captured, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    UpdateWindow(control);
  }
  const double took = Now() - start;
  HWND captured = GetCapture() != nullptr ? GetCapture() : pressed;
  SendMessageW(captured, WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
  Pump();
  return took * 1000 / steps;
}

// Milliseconds per repaint of the whole window.
double Repaint(HWND control, int count) {
  const double start = Now();
  for (int i = 0; i < count; ++i) {
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
  }
  return (Now() - start) * 1000 / count;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const bool marks = argc > 2 && std::string(argv[1]) == "marks";
  const int rounds = marks ? 1 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  if (!MovarixTavrinRegister()) return 1;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  g_parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 700, 200, nullptr,
                             nullptr, nullptr, nullptr);
  HWND trackbar = Create(false, 10, 10);
  HWND slider = Create(true, 300, 10);
  Pump();
  if (marks) {
    const int steps = std::max(1, std::atoi(argv[2]));
    const auto mark = [](const wchar_t* title) {
      SetWindowTextW(g_parent, title);
      Pump();
      GdiFlush();
      Sleep(200);
    };
    mark(L"mark trackbar");
    DragStep(trackbar, false, steps);
    mark(L"mark slider");
    DragStep(slider, true, steps);
    mark(L"mark end");
    DestroyWindow(g_parent);
    return 0;
  }
  struct Row {
    const char* name;
    std::function<double(bool)> run;
    std::vector<double> times[2];  // [0] trackbar, [1] slider
  };
  Row rows[] = {
      {"create 200 windows (ms)", [](bool s) { return Creation(s, 200); }, {}},
      {"drag step (ms)", [&](bool s) { return DragStep(s ? slider : trackbar, s, 50); }, {}},
      {"repaint (ms)", [&](bool s) { return Repaint(s ? slider : trackbar, 50); }, {}},
  };
  for (int r = 0; r < rounds; ++r) {
    for (Row& row : rows) {
      // Interleaved, the order swapped every round.
      const bool first = r % 2 == 0;
      row.times[first ? 1 : 0].push_back(row.run(first));
      row.times[first ? 0 : 1].push_back(row.run(!first));
    }
  }
  std::printf("medians of %d rounds        trackbar     slider   slider/trackbar\n", rounds);
  for (const Row& row : rows) {
    const double t = Median(row.times[0]), s = Median(row.times[1]);
    std::printf("%-26s %10.3f %10.3f %10.2fx\n", row.name, t, s, s / t);
  }
  DestroyWindow(g_parent);
  return 0;
}
