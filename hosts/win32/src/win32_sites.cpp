#include "win32_sites.h"

#include "movarix/control/events.h"
#include "movarix/host/data_object.h"
#include "movarix/win32/win32_platform.h"

#include <windowsx.h>

#include "drop_target.h"
#include "handles.h"
#include "pixels.h"

namespace movarix::win32 {

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

Integer ButtonMask(WPARAM keys) {
  return static_cast<Integer>(((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) |
                              ((keys & MK_MBUTTON) ? 4 : 0));
}

Integer ShiftMask() {
  const auto down = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
  return static_cast<Integer>((down(VK_SHIFT) ? 1 : 0) | (down(VK_CONTROL) ? 2 : 0) |
                              (down(VK_MENU) ? 4 : 0));
}

namespace {
// The button of a press or release message, as the control's mask.
Integer ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 2;
    default: return 4;
  }
}
bool IsPress(UINT m) { return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN; }
bool IsRelease(UINT m) { return m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP; }
// A pointer message as the control's pointer event; `buttons` from the message's key state.
hostkit::PointerEvent PointerOf(UINT message, WPARAM w, LPARAM l) {
  const Integer buttons = ButtonMask(w);
  const Integer button = IsPress(message) || IsRelease(message) ? ButtonOf(message) : buttons;
  return {button, buttons, ShiftMask(), static_cast<Single>(GET_X_LPARAM(l)),
          static_cast<Single>(GET_Y_LPARAM(l))};
}
// A change of capture that takes the pointer from `window` during a press: another window got
// it, or nobody (ReleaseCapture, WM_CANCELMODE).
bool CaptureTakenFrom(HWND window, LPARAM l) { return reinterpret_cast<HWND>(l) != window; }
}  // namespace

// The thumb.

ThumbSite::ThumbSite(SliderWindow& slider) : slider_(slider) {
  window_ = CreateWindowExW(0, L"MovarixTavrinThumb", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                            0, 0, 0, 0, slider.Window(), nullptr, ThisModule(), this);
  if (window_ == nullptr) Raise(ErrorNumber::OutOfMemory);
}

ThumbSite::~ThumbSite() {
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

host::WindowHandle ThumbSite::Hwnd() { return HandleOf(window_); }
host::WindowHandle ThumbSite::ContainerHwnd() { return HandleOf(slider_.Window()); }

void ThumbSite::WindowResized(Long width, Long height) {
  SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ThumbSite::SetEnabled(Boolean enabled) { EnableWindow(window_, enabled != 0); }

const host::PixelBuffer* ThumbSite::Mask() const { return ThumbSurface().ShapePicture().Buffer(); }

RECT ThumbSite::Rect() const {
  const int x = X(), y = Y();
  return {x, y, x + ThumbSurface().ScaleWidth(), y + ThumbSurface().ScaleHeight()};
}

HRGN ThumbSite::VisibleRegion() const {
  const RECT r = Rect();
  if (const host::PixelBuffer* b = Mask())
    return OpaqueRegion(*b, ThumbSurface().MaskColor(), r.left, r.top);
  return CreateRectRgn(r.left, r.top, r.right, r.bottom);
}

void ThumbSite::PictureChanged() {
  if (const host::PixelBuffer* b = Mask()) {
    SetWindowRgn(window_, OpaqueRegion(*b, ThumbSurface().MaskColor()),
                 TRUE);  // Windows owns it now
  }
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);  // the new picture now, not at the next round of the message loop
  slider_.Present();
}

void ThumbSite::DoEvents() { YieldOnce(); }

void ThumbSite::Moved() {
  SetWindowPos(window_, nullptr, X(), Y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  slider_.Present();
}

LRESULT CALLBACK ThumbSite::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
    auto* site = static_cast<ThumbSite*>(create->lpCreateParams);
    site->window_ = window;  // before CreateWindowExW returns it
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(site));
  }
  auto* site = reinterpret_cast<ThumbSite*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (site == nullptr) return DefWindowProcW(window, message, w, l);
  return site->Handle(message, w, l);
}

LRESULT ThumbSite::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      if (const host::PixelBuffer* b = ThumbSurface().BackgroundPicture().Buffer())
        PaintPixels(dc, *b, 0, 0);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_MOUSEMOVE: Input().Move(PointerOf(message, w, l)); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The pointer stays with the control that was pressed until its release.
      if (GetCapture() != window_) SetCapture(window_);
      Input().Press(PointerOf(message, w, l));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: Input().Release(PointerOf(message, w, l)); return 0;
    case WM_CAPTURECHANGED:
      if (CaptureTakenFrom(window_, l)) Input().CaptureLost();
      return 0;
    default: return DefWindowProcW(window_, message, w, l);
  }
}

// The slider.

SliderSite::SliderSite(SliderWindow& slider) : slider_(slider) {}

host::WindowHandle SliderSite::Hwnd() { return HandleOf(slider_.Window()); }

void SliderSite::WindowResized(Long width, Long height) {
  resizing_ = true;
  SetWindowPos(slider_.Window(), nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  resizing_ = false;
}

host::ControlNotifications* SliderSite::ResizeListener() {
  return slider_.HasSlider() ? &slider_.Slider() : nullptr;
}

void SliderSite::ResizedByParent(Long width, Long height) {
  if (resizing_ || (width == surface_.ScaleWidth() && height == surface_.ScaleHeight())) return;
  if (!host::Surface::SizeFits(width, height)) return;  // beyond the largest surface: kept
  Resize(width, height);
}

void SliderSite::SetOLEDropMode(Integer mode) {
  dropMode_ = mode;
  UpdateDropTarget();
}

void SliderSite::UpdateDropTarget() {
  const HWND window = slider_.Window();
  if (window == nullptr || !slider_.HasSlider()) return;
  if (dropMode_ != 0 && dropTarget_ == nullptr) {
    dropTarget_ = RegisterDropTarget(window, slider_.Slider());
  } else if (dropMode_ == 0) {
    RevokeDrops();
  }
}

void SliderSite::RevokeDrops() {
  RevokeDropTarget(slider_.Window(), dropTarget_);
  dropTarget_ = nullptr;
}

void SliderSite::SetEnabled(Boolean enabled) {
  EnableWindow(slider_.Window(), enabled != 0);
  // The thumb keeps the capture of its press when the slider is disabled: the press ends here.
  if (enabled == 0) {
    slider_.Input().EnabledChanged(false);
    if (thumb_ != nullptr) thumb_->Input().EnabledChanged(false);
  }
}

void SliderSite::PropertyChanged(std::string_view name) {
  if (name == "Value" && slider_.Window() != nullptr) {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, slider_.Window(), OBJID_CLIENT, CHILDID_SELF);
  }
}

void SliderSite::DoEvents() {
  slider_.Present();
  YieldOnce();
}

host::ChildSite& SliderSite::CreateChild(std::string_view) {
  thumb_ = std::make_unique<ThumbSite>(slider_);
  return *thumb_;
}

void SliderSite::RaiseEvent(host::DispId id, std::span<Variant> a) {
  if (slider_.Window() == nullptr) return;
  const auto i16 = [&](std::size_t k) { return static_cast<short>(a[k].ToIntegerValue()); };
  const auto f32 = [&](std::size_t k) { return a[k].ToSingleValue(); };
  const auto i32 = [&](std::size_t k) { return static_cast<std::int32_t>(a[k].ToLongValue()); };
  const auto object = [&](std::size_t k) -> void* {
    return a[k].Type() == VarType::kObject ? dynamic_cast<host::DataObject*>(a[k].AsObject().get())
                                           : nullptr;
  };
  const auto header = [&](UINT code) {
    NMHDR h{};
    h.hwndFrom = slider_.Window();
    h.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(slider_.Window()));
    h.code = code;
    return h;
  };
  const auto mouse = [&](UINT code) {
    MXNMMOUSE m{};
    m.hdr = header(code);
    m.Button = i16(0), m.Shift = i16(1), m.X = f32(2), m.Y = f32(3);
    slider_.Notify(m.hdr);
    a[0] = Variant::FromInteger(m.Button), a[1] = Variant::FromInteger(m.Shift);
    a[2] = Variant::FromSingle(m.X), a[3] = Variant::FromSingle(m.Y);
  };
  const auto key = [&](UINT code) {
    MXNMKEY k{};
    k.hdr = header(code);
    k.KeyCode = i16(0), k.Shift = i16(1);
    slider_.Notify(k.hdr);
    a[0] = Variant::FromInteger(k.KeyCode), a[1] = Variant::FromInteger(k.Shift);
  };
  const auto drag = [&](bool over) {
    MXNMOLE o{};
    o.hdr = header(over ? MXTN_OLEDRAGOVER : MXTN_OLEDRAGDROP);
    o.Data = object(0), o.Effect = i32(1), o.Button = i16(2), o.Shift = i16(3);
    o.X = f32(4), o.Y = f32(5), o.State = over ? i16(6) : short{0};
    slider_.Notify(o.hdr);
    a[1] = Variant::FromLong(o.Effect), a[2] = Variant::FromInteger(o.Button);
    a[3] = Variant::FromInteger(o.Shift), a[4] = Variant::FromSingle(o.X);
    a[5] = Variant::FromSingle(o.Y);
    if (over) a[6] = Variant::FromInteger(o.State);
  };
  using control::Event;
  switch (static_cast<Event>(id)) {
    case Event::Click: {
      NMHDR h = header(MXTN_CLICK);
      slider_.Notify(h);
      break;
    }
    case Event::ValueChanged: {
      NMHDR h = header(MXTN_VALUECHANGED);
      slider_.Notify(h);
      break;
    }
    case Event::MouseUp: mouse(MXTN_MOUSEUP); break;
    case Event::MouseMove: mouse(MXTN_MOUSEMOVE); break;
    case Event::MouseDown: mouse(MXTN_MOUSEDOWN); break;
    case Event::KeyDown: key(MXTN_KEYDOWN); break;
    case Event::KeyUp: key(MXTN_KEYUP); break;
    case Event::OLEDragDrop: drag(false); break;
    case Event::OLEDragOver: drag(true); break;
    case Event::OLECompleteDrag: {
      MXNMOLE o{};
      o.hdr = header(MXTN_OLECOMPLETEDRAG);
      o.Effect = i32(0);
      slider_.Notify(o.hdr);
      a[0] = Variant::FromLong(o.Effect);
      break;
    }
    case Event::OLEGiveFeedback: {
      MXNMOLE o{};
      o.hdr = header(MXTN_OLEGIVEFEEDBACK);
      o.Effect = i32(0), o.DefaultCursors = i16(1);
      slider_.Notify(o.hdr);
      a[0] = Variant::FromLong(o.Effect), a[1] = Variant::FromBoolean(o.DefaultCursors);
      break;
    }
    case Event::OLESetData: {
      MXNMOLE o{};
      o.hdr = header(MXTN_OLESETDATA);
      o.Data = object(0), o.DataFormat = i16(1);
      slider_.Notify(o.hdr);
      a[1] = Variant::FromInteger(o.DataFormat);
      break;
    }
    case Event::OLEStartDrag: {
      MXNMOLE o{};
      o.hdr = header(MXTN_OLESTARTDRAG);
      o.Data = object(0), o.Effect = i32(1);
      slider_.Notify(o.hdr);
      a[1] = Variant::FromLong(o.Effect);
      break;
    }
  }
}

// The slider's window.

SliderWindow::SliderWindow(HWND window) : window_(window), site_(*this) {}

SliderWindow::~SliderWindow() {
  input_.Attach(nullptr);
  if (site_.Thumb() != nullptr) site_.Thumb()->Attach(nullptr);
  slider_.reset();
}

void SliderWindow::Create(int width, int height) {
  if (width <= 0) width = host::TwipsToPixels(Tavrin::kDesignWidth);
  if (height <= 0) height = host::TwipsToPixels(Tavrin::kDesignHeight);
  site_.UserSurface().SetSize(width, height);
  SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  slider_ = std::make_unique<Tavrin>(site_);
  input_.Attach(slider_.get());
  // The capture taken for a press goes when the press ends, before the control hears of it.
  input_.pressEnded = [this] {
    if (window_ != nullptr && GetCapture() == window_) ReleaseCapture();
  };
  slider_->UserControl_InitProperties();
  slider_->UserControl_Resize();
  site_.UpdateDropTarget();
  Present();
}

SliderWindow* SliderWindow::Of(HWND window) {
  if (window == nullptr) return nullptr;
  wchar_t name[32] = {};
  if (GetClassNameW(window, name, 32) == 0 || lstrcmpiW(name, MOVARIX_TAVRIN_CLASS) != 0) {
    return nullptr;
  }
  return reinterpret_cast<SliderWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void SliderWindow::Notify(NMHDR& event) {
  if (window_ == nullptr) return;
  Hold hold(*this);
  const HWND self = window_;
  if (handler) handler(event);
  if (proc != nullptr && IsWindow(self)) proc(self, &event, procContext);
  if (window_ != nullptr && IsWindow(self)) {
    SendMessageW(GetParent(self), WM_NOTIFY, event.idFrom, reinterpret_cast<LPARAM>(&event));
  }
}

void SliderWindow::Present() {
  if (window_ == nullptr || !slider_) return;
  const host::Surface& s = site_.UserSurface();
  ThumbSite* thumb = site_.Thumb();
  const RECT thumbAt = thumb != nullptr ? thumb->Rect() : RECT{};
  const bool thumbMoved = !EqualRect(&thumbAt, &presentedThumb_);
  if (s.Version() == presented_ && (!s.Transparent() || !thumbMoved)) return;
  presented_ = s.Version();
  presentedThumb_ = thumbAt;
  if (s.Transparent()) {
    // The window's region clips its children too: the thumb's visible pixels belong to it.
    const host::Picture& mask = s.MaskPicture();
    HRGN region = OpaqueRegion(mask.IsNone() ? s.Pixels() : *mask.Buffer(), s.MaskColor());
    if (thumb != nullptr) {
      HRGN visible = thumb->VisibleRegion();
      CombineRgn(region, region, visible, RGN_OR);
      DeleteObject(visible);
    }
    SetWindowRgn(window_, region, TRUE);  // Windows owns the region now
    regionSet_ = true;
  } else if (regionSet_) {
    SetWindowRgn(window_, nullptr, TRUE);
    regionSet_ = false;
  }
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
}

LRESULT CALLBACK SliderWindow::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<SliderWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = new SliderWindow(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->Destroyed();
    return DefWindowProcW(window, message, w, l);
  }
  Hold hold(*self);
  return self->Handle(message, w, l);
}

void SliderWindow::Destroyed() {
  window_ = nullptr;
  destroyed_ = true;
  if (slider_) {
    // Destroyed inside one of its own procedures: the control finishes first.
    slider_->Calls().onIdle = [this] { DeleteIfDone(); };
  }
  DeleteIfDone();
}

void SliderWindow::DeleteIfDone() {
  if (!destroyed_ || holds_ > 0 || (slider_ && slider_->Calls().Busy())) return;
  delete this;  // nothing of it is touched afterwards
}

void SliderWindow::Mouse(UINT message, WPARAM w, LPARAM l) {
  const hostkit::PointerEvent e = PointerOf(message, w, l);
  if (IsPress(message)) {
    if (GetFocus() != window_) SetFocus(window_);
    if (GetCapture() != window_) SetCapture(window_);
    input_.Press(e);
  } else if (IsRelease(message)) {
    input_.Release(e);
  } else {
    input_.Move(e);
  }
  Present();
}

LRESULT SliderWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
      try {
        Create(create->cx, create->cy);
      } catch (...) {
        return -1;
      }
      return 0;
    }
    case WM_SIZE:
      if (slider_) site_.ResizedByParent(LOWORD(l), HIWORD(l));
      return 0;
    case WM_DESTROY: site_.RevokeDrops(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      PaintPixels(dc, site_.UserSurface().Pixels(), 0, 0);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      if (slider_) Mouse(message, w, l);
      return 0;
    case WM_CAPTURECHANGED:
      if (slider_ && CaptureTakenFrom(window_, l)) {
        input_.CaptureLost();
        Present();
      }
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      Integer code = static_cast<Integer>(w), shift = ShiftMask();
      if (message == WM_KEYDOWN) {
        slider_->UserControl_KeyDown(code, shift);
      } else {
        slider_->UserControl_KeyUp(code, shift);
      }
      Present();
      return 0;
    }
    case WM_SETFOCUS:
      input_.FocusIn();
      Present();
      return 0;
    case WM_KILLFOCUS:
      input_.FocusOut();
      Present();
      return 0;
    case MXTM_GETVALUE: return slider_->Value();
    case MXTM_SETVALUE:
      slider_->SetValue(static_cast<Long>(l));
      Present();
      return slider_->Value();
    case MXTM_GETMIN: return slider_->Min();
    case MXTM_GETMAX: return slider_->Max();
    case MXTM_SETRANGE:
      slider_->SetMin(static_cast<Long>(static_cast<std::int32_t>(w)));
      slider_->SetMax(static_cast<Long>(l));
      Present();
      return 0;
    case MXTM_GETTHUMBRECT: {
      auto* rect = reinterpret_cast<RECT*>(l);
      if (rect == nullptr || site_.Thumb() == nullptr) return FALSE;
      *rect = site_.Thumb()->Rect();
      return TRUE;
    }
    default: return DefWindowProcW(window_, message, w, l);
  }
}

}  // namespace movarix::win32
