// The trackbar compatibility of the slider window (movarix/win32/trackbar.h): the TBM_*
// messages over the control's properties, the TBS_* styles at creation, and the parent's
// WM_HSCROLL/WM_VSCROLL after the input that moved the value.
#pragma once

#include "movarix/host/automation.h"

#include <windows.h>

#include <optional>

namespace movarix::win32 {

class SliderWindow;

// The answer to a TBM_* message, or nothing for any other message.
std::optional<LRESULT> TrackbarMessage(SliderWindow& window, UINT message, WPARAM w, LPARAM l);

// The parent's scroll notifications of one slider created with MXTS_TRACKBAR.
class TrackbarScrolls {
 public:
  // The TBS_* styles of `style` onto the new control.
  static void ApplyStyles(SliderWindow& window, DWORD style);

  // Where a message arrived: the slider's window or its thumb's.
  enum class From { kSlider, kThumb };
  // Handles `message` with `handle` (the window procedure) and sends what it caused.
  template <class Handle>
  LRESULT Around(SliderWindow& window, From from, UINT message, WPARAM w, Handle&& handle);

 private:
  Long Before(SliderWindow& window, UINT message);
  void After(SliderWindow& window, From from, UINT message, WPARAM w, Long before);
  void Send(SliderWindow& window, WORD code, Long position);

  bool trackPressed_ = false;
  bool thumbPressed_ = false;
  bool captured_ = false;       // a press of ours holds the pointer
  int releasing_ = 0;           // inside the handling of a release
  bool lostInRelease_ = false;  // the release let the pointer go
};

template <class Handle>
LRESULT TrackbarScrolls::Around(SliderWindow& window, From from, UINT message, WPARAM w,
                                Handle&& handle) {
  const Long before = Before(window, message);
  const LRESULT result = handle();
  After(window, from, message, w, before);
  return result;
}

}  // namespace movarix::win32
