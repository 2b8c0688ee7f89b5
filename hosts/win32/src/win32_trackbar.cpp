// (the library's headers are read before <windows.h> and its RGB macro)
#include "win32_trackbar.h"
#include "movarix/render/layout_table.h"
#include "win32_scale.h"
#include "win32_sites.h"

#include "movarix/win32/trackbar.h"

namespace movarix::win32 {

namespace {

// The ticks the control draws: none without ticks, else both end ticks and every
// TickFrequency-th position between them.
LRESULT TickCount(Tavrin& s) {
  if (s.TickStyle() == cNoTicks) return 0;
  const std::int64_t positions = static_cast<std::int64_t>(s.Max()) - s.Min() + 1;
  if (positions <= 1) return 1;
  const Long frequency = s.TickFrequency();
  const std::int64_t inner = frequency > 0 ? (positions - 2) / frequency : 0;
  return static_cast<LRESULT>(2 + inner);
}

// The track as DrawRange draws it, in client pixels (right and bottom exclusive).
bool ChannelRect(SliderWindow& window, RECT& out) {
  Tavrin& s = window.Slider();
  const render::LayoutRow* row = render::FindLayout(s.Orientation(), s.TickStyle());
  if (row == nullptr) return false;
  const bool box = s.SelectRange() != kFalse;
  const auto& a = box ? row->rangeSel : row->range;
  RECT client;
  GetClientRect(window.Window(), &client);
  const int k = window.Factor();
  const long right = ToControl(client.right, k), bottom = ToControl(client.bottom, k);
  if (!row->vertical) {
    out = {a[0], a[1], right - a[2] + 1, (box ? a[3] + 2 : a[1] + 3) + 1};
  } else {
    out = {a[0], a[1], (box ? a[2] + 2 : a[0] + 3) + 1, bottom - a[3] + 1};
  }
  out = ToDevice(out, k);  // the program's pixels
  return true;
}

Long Low(LPARAM l) { return static_cast<short>(LOWORD(l)); }
Long High(LPARAM l) { return static_cast<short>(HIWORD(l)); }

}  // namespace

std::optional<LRESULT> TrackbarMessage(SliderWindow& window, UINT message, WPARAM w, LPARAM l) {
  if (message < WM_USER || message >= WM_USER + 0x40 || !window.HasSlider()) return std::nullopt;
  Tavrin& s = window.Slider();  // (the window procedure presents what a message changed)
  const Long value = static_cast<Long>(l);
  switch (message) {
    case TBM_GETPOS: return s.Value();
    case TBM_SETPOS: s.SetValue(value); return 0;
    case TBM_GETRANGEMIN: return s.Min();
    case TBM_GETRANGEMAX: return s.Max();
    case TBM_SETRANGE:
      s.SetMin(Low(l));
      s.SetMax(High(l));
      return 0;
    case TBM_SETRANGEMIN: s.SetMin(value); return 0;
    case TBM_SETRANGEMAX: s.SetMax(value); return 0;
    case TBM_SETTICFREQ: s.SetTickFrequency(static_cast<Long>(w)); return 0;
    case TBM_GETNUMTICS: return TickCount(s);
    case TBM_SETSEL:
      s.SetSelStart(Low(l));
      s.SetSelLength(High(l) - Low(l));
      return 0;
    case TBM_SETSELSTART: {
      const Long end = s.SelStart() + s.SelLength();
      s.SetSelStart(value);
      s.SetSelLength(end - value);
      return 0;
    }
    case TBM_SETSELEND: s.SetSelLength(value - s.SelStart()); return 0;
    case TBM_GETSELSTART: return s.SelStart();
    case TBM_GETSELEND: return s.SelStart() + s.SelLength();
    case TBM_CLEARSEL: s.SetSelLength(0); return 0;
    case TBM_SETPAGESIZE: {
      const Long previous = s.LargeChange();
      s.SetLargeChange(value);
      return previous;
    }
    case TBM_GETPAGESIZE: return s.LargeChange();
    case TBM_SETLINESIZE: {
      const Long previous = s.SmallChange();
      s.SetSmallChange(value);
      return previous;
    }
    case TBM_GETLINESIZE: return s.SmallChange();
    case TBM_GETTHUMBRECT: {
      auto* rect = reinterpret_cast<RECT*>(l);
      if (rect == nullptr || window.Site().Thumb() == nullptr) return 0;
      *rect = window.Site().Thumb()->DeviceRect();
      return 0;
    }
    case TBM_GETCHANNELRECT: {
      auto* rect = reinterpret_cast<RECT*>(l);
      if (rect != nullptr && !ChannelRect(window, *rect)) SetRectEmpty(rect);
      return 0;
    }
    case TBM_SETTIPSIDE: {
      const bool vertical = s.Orientation() != cHorizontal;
      const bool belowRight = s.TextPosition() == cBelowRight;
      const LRESULT previous =
          vertical ? (belowRight ? TBTS_RIGHT : TBTS_LEFT) : (belowRight ? TBTS_BOTTOM : TBTS_TOP);
      s.SetTextPosition(w == TBTS_BOTTOM || w == TBTS_RIGHT ? cBelowRight : cAboveLeft);
      return previous;
    }
    default: return 0;
  }
}

void TrackbarScrolls::ApplyStyles(SliderWindow& window, DWORD style) {
  Tavrin& s = window.Slider();
  s.SetMin(0);
  s.SetMax(100);
  s.SetLargeChange(20);
  s.SetSmallChange(1);
  if (style & TBS_VERT) s.SetOrientation(cVertical);
  if (style & TBS_NOTICKS) {
    s.SetTickStyle(cNoTicks);
  } else if (style & TBS_BOTH) {
    s.SetTickStyle(cBoth);
  } else if (style & TBS_TOP) {  // TBS_LEFT is the same bit
    s.SetTickStyle(cTopLeft);
  }
  if (style & TBS_ENABLESELRANGE) s.SetSelectRange(kTrue);
  s.SetShowToolTip(ToBoolean((style & TBS_TOOLTIPS) != 0));
}

void TrackbarScrolls::Send(SliderWindow& window, WORD code, Long position) {
  const HWND self = window.Window();
  if (self == nullptr || !IsWindow(self)) return;  // destroyed by the program meanwhile
  const UINT message = window.Slider().Orientation() != cHorizontal ? WM_VSCROLL : WM_HSCROLL;
  SendMessageW(GetParent(self), message, MAKEWPARAM(code, static_cast<WORD>(position)),
               reinterpret_cast<LPARAM>(self));
}

Long TrackbarScrolls::Before(SliderWindow& window, UINT message) {
  if (message == WM_LBUTTONUP) ++releasing_;
  return window.HasSlider() ? window.Slider().Value() : 0;
}

// As the trackbar (measured beside it under Wine): a press holds the pointer until its release;
// the release sends its codes and TB_ENDTRACK, and the pointer going sends one more TB_ENDTRACK
// (after the release's, or alone when something else took the pointer during the press). The
// thumb keeps the pointer after a release while it is under it (for its hover picture): its
// drag ends at the release.
void TrackbarScrolls::After(SliderWindow& window, From from, UINT message, WPARAM w, Long before) {
  if (message == WM_LBUTTONUP) --releasing_;
  if (window.Window() == nullptr || !window.HasSlider()) return;
  const Long value = window.Slider().Value();
  switch (message) {
    case WM_LBUTTONDOWN:
      captured_ = true;
      if (from == From::kThumb) {
        thumbPressed_ = true;  // the thumb keeps the pointer after the release (hover)
      } else {
        trackPressed_ = true;
        if (value != before) Send(window, value < before ? TB_PAGEUP : TB_PAGEDOWN, 0);
      }
      break;
    case WM_MOUSEMOVE:
      if (from == From::kThumb && thumbPressed_ && value != before) {
        Send(window, TB_THUMBTRACK, value);
      }
      break;
    case WM_LBUTTONUP: {
      const bool lost = lostInRelease_;
      lostInRelease_ = false;
      const bool thumb = thumbPressed_;
      if (thumb) Send(window, TB_THUMBPOSITION, value);
      if (thumb || trackPressed_) Send(window, TB_ENDTRACK, 0);
      thumbPressed_ = trackPressed_ = false;
      if (thumb) captured_ = false;  // the drag's pointer is let go here
      if (lost || thumb) Send(window, TB_ENDTRACK, 0);
      break;
    }
    case WM_CAPTURECHANGED:
      if (!captured_) break;
      captured_ = false;
      if (releasing_ > 0) {
        lostInRelease_ = true;  // sent after the release's own codes
      } else {
        thumbPressed_ = trackPressed_ = false;
        Send(window, TB_ENDTRACK, 0);
      }
      break;
    case WM_KEYDOWN:
      if (value != before) Send(window, value < before ? TB_LINEUP : TB_LINEDOWN, 0);
      break;
    case WM_KEYUP:
      if (w == VK_LEFT || w == VK_RIGHT) Send(window, TB_ENDTRACK, 0);
      break;
    default: break;
  }
}

}  // namespace movarix::win32
