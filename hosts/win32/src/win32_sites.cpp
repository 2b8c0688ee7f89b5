#include "win32_sites.h"

#include "movarix/control/events.h"
#include "movarix/host/data_object.h"
#include "movarix/hostkit/event_records.h"
#include "movarix/win32/trackbar.h"
#include "movarix/win32/win32_platform.h"

#include <windowsx.h>

#include "drop_target.h"
#include "handles.h"
#include "pixels.h"
#include "win32_accessible.h"
#include "win32_class.h"
#include "win32_scale.h"
#include "win32_trackbar.h"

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
// A pointer message as the control's pointer event, at the control pixel under the pointer;
// `buttons` from the message's key state.
hostkit::PointerEvent PointerOf(UINT message, WPARAM w, LPARAM l, int factor) {
  const Integer buttons = ButtonMask(w);
  const Integer button = IsPress(message) || IsRelease(message) ? ButtonOf(message) : buttons;
  return {button, buttons, ShiftMask(), static_cast<Single>(ToControl(GET_X_LPARAM(l), factor)),
          static_cast<Single>(ToControl(GET_Y_LPARAM(l), factor))};
}
// A change of capture that takes the pointer from `window` during a press: another window got
// it, or nobody (ReleaseCapture, WM_CANCELMODE).
bool CaptureTakenFrom(HWND window, LPARAM l) { return reinterpret_cast<HWND>(l) != window; }
}  // namespace

// The thumb.

ThumbSite::ThumbSite(SliderWindow& slider) : slider_(slider) {
  window_ = CreateWindowExW(0, kThumbClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0,
                            0, slider.Window(), nullptr, ThisModule(), this);
  if (window_ == nullptr) Raise(ErrorNumber::OutOfMemory);
}

ThumbSite::~ThumbSite() {
  StoreObject(window_, WindowKind::kThumb, nullptr);
  DestroyWindow(window_);
}

host::WindowHandle ThumbSite::Hwnd() { return HandleOf(window_); }
host::WindowHandle ThumbSite::ContainerHwnd() { return HandleOf(slider_.Window()); }

// The window takes the surface's size; one that has it already is left alone (each picture
// chosen sets the size again), and while the control is made the size waits for Settle.
void ThumbSite::WindowResized(Long width, Long height) {
  if (slider_.Creating() || (width == shownSize_.cx && height == shownSize_.cy)) return;
  shownSize_ = {width, height};
  const int k = slider_.Factor();
  SetWindowPos(window_, nullptr, 0, 0, ToDevice(width, k), ToDevice(height, k),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ThumbSite::SetEnabled(Boolean enabled) { EnableWindow(window_, enabled != 0); }

const host::PixelBuffer* ThumbSite::Mask() const { return ThumbSurface().ShapePicture().Buffer(); }

RECT ThumbSite::Rect() const {
  const int x = X(), y = Y();
  return {x, y, x + ThumbSurface().ScaleWidth(), y + ThumbSurface().ScaleHeight()};
}

RECT ThumbSite::DeviceRect() const { return ToDevice(Rect(), slider_.Factor()); }

HRGN ThumbSite::VisibleRegion() const {
  const RECT r = DeviceRect();
  if (const host::PixelBuffer* b = Mask())
    return OpaqueRegion(*b, ThumbSurface().MaskColor(), r.left, r.top, slider_.Factor());
  return CreateRectRgn(r.left, r.top, r.right, r.bottom);
}

void ThumbSite::PictureChanged() {  // the thumb has just chosen its picture
  if (slider_.Creating()) {
    pictureChanged_ = true;  // shown once the control is made (Settle)
    return;
  }
  ShowPicture();
  // The new picture now, not at the next round of the message loop.
  if (held_) {
    const RECT r = DeviceRect();
    InvalidateRect(slider_.Window(), &r, FALSE);
    UpdateWindow(slider_.Window());
  } else {
    UpdateWindow(window_);
  }
}

void ThumbSite::ShowPicture() {
  pictureChanged_ = false;
  if (const host::PixelBuffer* b = Mask()) {
    HRGN region = OpaqueRegion(*b, ThumbSurface().MaskColor(), 0, 0, slider_.Factor());
    // Windows owns the region once it is set; a region it refused is still ours.
    if (region != nullptr && !SetWindowRgn(window_, region, TRUE)) DeleteObject(region);
  }
  InvalidateRect(window_, nullptr, FALSE);
}

void ThumbSite::Settle() {
  WindowResized(ThumbSurface().ScaleWidth(), ThumbSurface().ScaleHeight());
  if (pictureChanged_) ShowPicture();
  Move();
}

void ThumbSite::Rescaled() {
  shownSize_ = {0, 0};
  placed_ = false;
  pictureChanged_ = true;
  Settle();
}

void ThumbSite::DoEvents() { YieldOnce(); }

void ThumbSite::Moved() { Move(); }

// A window already at the place is not moved again (a drag step sets Left and Top). The first
// move of a drag holds the window (hidden, keeping the capture) and the slider paints the thumb
// from then on, until the press ends; the hidden window still goes where the thumb goes (its
// rectangle and the pointer's positions in it stay the thumb's), a move that repaints nothing.
void ThumbSite::Move() {
  if (slider_.Creating()) return;  // placed once the control is made (Settle)
  const POINT at{X(), Y()};
  if (placed_ && at.x == shownAt_.x && at.y == shownAt_.y) return;
  UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  if (held_) {
    flags |= SWP_NOREDRAW | SWP_NOCOPYBITS;
  } else if (placed_ && Input().Pressed() && GetCapture() == window_) {
    held_ = true;
    flags |= SWP_HIDEWINDOW;
  }
  placed_ = true;
  shownAt_ = at;
  const int k = slider_.Factor();
  SetWindowPos(window_, nullptr, ToDevice(at.x, k), ToDevice(at.y, k), 0, 0, flags);
}

void ThumbSite::EndHoldIfReleased() {
  if (!held_ || Input().Pressed()) return;
  held_ = false;
  SetWindowPos(window_, nullptr, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ThumbSite::PaintOnSlider(HDC dc) const {
  const host::PixelBuffer* b = ThumbSurface().BackgroundPicture().Buffer();
  if (!held_ || b == nullptr) return;
  const RECT r = DeviceRect();
  HRGN visible = VisibleRegion();
  const int saved = SaveDC(dc);
  ExtSelectClipRgn(dc, visible, RGN_AND);
  PaintPixels(dc, *b, r.left, r.top, slider_.Factor());
  RestoreDC(dc, saved);
  DeleteObject(visible);
}

LRESULT CALLBACK ThumbSite::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
    auto* site = static_cast<ThumbSite*>(create->lpCreateParams);
    site->window_ = window;  // before CreateWindowExW returns it
    StoreObject(window, WindowKind::kThumb, site);
  }
  auto* site = static_cast<ThumbSite*>(OwnObject(window));
  if (site == nullptr) return DefWindowProcW(window, message, w, l);
  SliderWindow& owner = site->slider_;
  const SliderWindow::Hold hold(owner);  // a handler may destroy the slider meanwhile
  const hostkit::PresentScope present(owner);
  if (owner.Scrolls() == nullptr || !owner.HasSlider()) return site->Handle(message, w, l);
  return owner.Scrolls()->Around(owner, TrackbarScrolls::From::kThumb, message, w,
                                 [&] { return site->Handle(message, w, l); });
}

LRESULT ThumbSite::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      if (const host::PixelBuffer* b = ThumbSurface().BackgroundPicture().Buffer())
        PaintPixels(dc, *b, 0, 0, slider_.Factor());
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_MOUSEMOVE: Input().Move(PointerOf(message, w, l, slider_.Factor())); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The pointer stays with the control that was pressed until its release.
      if (GetCapture() != window_) SetCapture(window_);
      Input().Press(PointerOf(message, w, l, slider_.Factor()));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: Input().Release(PointerOf(message, w, l, slider_.Factor())); return 0;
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
  // A length the control took only because the parent's box is shorter stays the box's.
  const bool vertical = slider_.HasSlider() && slider_.Slider().Orientation() != cHorizontal;
  Long& length = vertical ? height : width;
  const int boxLength = vertical ? box_.height : box_.width;
  if (length == hostkit::kSmallestLength && boxLength < length) length = boxLength;
  const int k = slider_.Factor();
  resizing_ = true;
  SetWindowPos(slider_.Window(), nullptr, 0, 0, ToDevice(width, k), ToDevice(height, k),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  resizing_ = false;
}

void SliderSite::Rescaled() {
  WindowResized(surface_.ScaleWidth(), surface_.ScaleHeight());
  if (thumb_ != nullptr) thumb_->Rescaled();
}

hostkit::PixelSize SliderSite::LaidOut(Long width, Long height) {
  box_ = {std::max<Long>(width, 0), std::max<Long>(height, 0)};
  const bool vertical = slider_.HasSlider() && slider_.Slider().Orientation() != cHorizontal;
  return hostkit::LaidOutSize(box_, vertical ? cVertical : cHorizontal);
}

host::ControlNotifications* SliderSite::ResizeListener() {
  return slider_.HasSlider() ? &slider_.Slider() : nullptr;
}

void SliderSite::ResizedByParent(Long width, Long height) {
  if (resizing_) return;
  const hostkit::PixelSize size = LaidOut(width, height);
  if (size.width == surface_.ScaleWidth() && size.height == surface_.ScaleHeight()) return;
  if (!host::Surface::SizeFits(size.width, size.height)) return;  // beyond the largest: kept
  Resize(size.width, size.height);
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
  if (name == "Value") AnnounceValue(slider_.Window());
  if (name == "Enabled") AnnounceState(slider_.Window());
}

void SliderSite::DoEvents() {
  slider_.Present();
  YieldOnce();
}

host::ChildSite& SliderSite::CreateChild(std::string_view) {
  thumb_ = std::make_unique<ThumbSite>(slider_);
  return *thumb_;
}

namespace {
// Each event of the control as its notification code and structure, the event's arguments in
// the structure's fields in their order.
struct NotificationRow {
  control::Event event;
  UINT code;
  void (*send)(const hostkit::EventRecord&, SliderWindow&, UINT code);
};

NMHDR Header(SliderWindow& slider, UINT code) {
  NMHDR h{};
  h.hwndFrom = slider.Window();
  h.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(slider.Window()));
  h.code = code;
  return h;
}

template <control::Event E, typename S, auto... Fields>
constexpr NotificationRow Notification(UINT code) {
  return {E, code, [](const hostkit::EventRecord& r, SliderWindow& slider, UINT c) {
            S s{};
            if constexpr (std::is_same_v<S, NMHDR>) {
              s = Header(slider, c);
            } else {
              s.hdr = Header(slider, c);
            }
            hostkit::DeliverFields<E>(
                r, s,
                [&](S& filled) {
                  if constexpr (std::is_same_v<S, NMHDR>) {
                    slider.Notify(filled);
                  } else {
                    slider.Notify(filled.hdr);
                  }
                },
                Fields...);
          }};
}

using control::Event;
using M = MXNMMOUSE;
using K = MXNMKEY;
using O = MXNMOLE;
constexpr std::array kNotifications = {
    Notification<Event::Click, NMHDR>(MXTN_CLICK),
    Notification<Event::MouseUp, M, &M::Button, &M::Shift, &M::X, &M::Y>(MXTN_MOUSEUP),
    Notification<Event::MouseMove, M, &M::Button, &M::Shift, &M::X, &M::Y>(MXTN_MOUSEMOVE),
    Notification<Event::MouseDown, M, &M::Button, &M::Shift, &M::X, &M::Y>(MXTN_MOUSEDOWN),
    Notification<Event::ValueChanged, NMHDR>(MXTN_VALUECHANGED),
    Notification<Event::OLECompleteDrag, O, &O::Effect>(MXTN_OLECOMPLETEDRAG),
    Notification<Event::OLEDragDrop, O, &O::Data, &O::Effect, &O::Button, &O::Shift, &O::X, &O::Y>(
        MXTN_OLEDRAGDROP),
    Notification<Event::OLEDragOver, O, &O::Data, &O::Effect, &O::Button, &O::Shift, &O::X, &O::Y,
                 &O::State>(MXTN_OLEDRAGOVER),
    Notification<Event::OLEGiveFeedback, O, &O::Effect, &O::DefaultCursors>(MXTN_OLEGIVEFEEDBACK),
    Notification<Event::OLESetData, O, &O::Data, &O::DataFormat>(MXTN_OLESETDATA),
    Notification<Event::OLEStartDrag, O, &O::Data, &O::Effect>(MXTN_OLESTARTDRAG),
    Notification<Event::KeyDown, K, &K::KeyCode, &K::Shift>(MXTN_KEYDOWN),
    Notification<Event::KeyUp, K, &K::KeyCode, &K::Shift>(MXTN_KEYUP),
};
static_assert(hostkit::OneRowPerEvent(kNotifications));
}  // namespace

void SliderSite::RaiseEvent(host::DispId id, std::span<Variant> args) {
  if (slider_.Window() == nullptr) return;
  const hostkit::EventRecord record(id, args);
  if (const NotificationRow* row = hostkit::RowOf(kNotifications, record.Event())) {
    row->send(record, slider_, row->code);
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
  factor_ = FactorOf(window_);
  width = width > 0 ? ToControl(width, factor_) : host::TwipsToPixels(Tavrin::kDesignWidth);
  height = height > 0 ? ToControl(height, factor_) : host::TwipsToPixels(Tavrin::kDesignHeight);
  const hostkit::PixelSize size = site_.LaidOut(width, height);
  site_.UserSurface().SetSize(size.width, size.height);
  SetWindowPos(window_, nullptr, 0, 0, ToDevice(width, factor_), ToDevice(height, factor_),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const bool disabled = !IsWindowEnabled(window_);  // created with WS_DISABLED
  // While the control is made, its thumb's picture, region and place and the window's
  // repaints wait: they are shown once, at the end.
  creating_ = true;
  struct Made {
    SliderWindow& w;
    ~Made() {
      w.creating_ = false;
      if (ThumbSite* thumb = w.site_.Thumb()) thumb->Settle();
    }
  } made{*this};
  slider_ = std::make_unique<Tavrin>(site_);
  input_.Attach(slider_.get());
  // The capture taken for a press goes when the press ends, before the control hears of it.
  input_.pressEnded = [this] {
    if (window_ != nullptr && GetCapture() == window_) ReleaseCapture();
  };
  slider_->UserControl_InitProperties();
  if (disabled) slider_->SetEnabled(kFalse);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
  if (style & MXTS_TRACKBAR) {
    scrolls_ = std::make_unique<TrackbarScrolls>();
    TrackbarScrolls::ApplyStyles(*this, style);
  }
  slider_->UserControl_Resize();
  site_.UpdateDropTarget();
}

SliderWindow* SliderWindow::Of(HWND window) {
  return static_cast<SliderWindow*>(StoredObject(window, WindowKind::kSlider));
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

// Where the slider paints the thumb (while its window is held), as it did before and as it
// does now: both places repaint. True when there was anything to repaint.
bool SliderWindow::RepaintPaintedThumb() {
  ThumbSite* thumb = site_.Thumb();
  if (thumb == nullptr) return false;
  thumb->EndHoldIfReleased();
  const RECT now = thumb->Held() ? thumb->DeviceRect() : RECT{};
  if (EqualRect(&now, &paintedThumb_)) return false;
  if (!IsRectEmpty(&paintedThumb_)) InvalidateRect(window_, &paintedThumb_, FALSE);
  if (!IsRectEmpty(&now)) InvalidateRect(window_, &now, FALSE);
  paintedThumb_ = now;
  return true;
}

void SliderWindow::Present() {
  if (window_ == nullptr || !slider_ || creating_) return;
  const host::Surface& s = site_.UserSurface();
  ThumbSite* thumb = site_.Thumb();
  const bool thumbRepaints = RepaintPaintedThumb();
  const RECT thumbAt = thumb != nullptr ? thumb->Rect() : RECT{};
  const bool thumbMoved = !EqualRect(&thumbAt, &presentedThumb_);
  if (s.Version() == presented_ && (!s.Transparent() || !thumbMoved)) {
    if (thumbRepaints) UpdateWindow(window_);
    return;
  }
  presented_ = s.Version();
  presentedThumb_ = thumbAt;
  if (s.Transparent()) {
    // The window's region clips its children too: the thumb's visible pixels belong to it.
    const host::Picture& mask = s.MaskPicture();
    HRGN region =
        OpaqueRegion(mask.IsNone() ? s.Pixels() : *mask.Buffer(), s.MaskColor(), 0, 0, factor_);
    if (region != nullptr && thumb != nullptr) {
      HRGN visible = thumb->VisibleRegion();
      CombineRgn(region, region, visible, RGN_OR);
      DeleteObject(visible);
    }
    // Windows owns the region once it is set; a region it refused is still ours.
    if (region != nullptr && !SetWindowRgn(window_, region, TRUE)) {
      DeleteObject(region);
    } else {
      regionSet_ = region != nullptr;
    }
  } else if (regionSet_) {
    SetWindowRgn(window_, nullptr, TRUE);
    regionSet_ = false;
  }
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
}

LRESULT CALLBACK SliderWindow::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = static_cast<SliderWindow*>(OwnObject(window));
  if (message == WM_NCCREATE) {
    self = new SliderWindow(window);
    StoreObject(window, WindowKind::kSlider, self);
  }
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  if (message == WM_NCDESTROY) {
    StoreObject(window, WindowKind::kSlider, nullptr);
    self->Destroyed();
    return DefWindowProcW(window, message, w, l);
  }
  const Hold hold(*self);
  if (message == CallMessage() && w == CallCookie()) {
    (*reinterpret_cast<const std::function<void()>*>(l))();  // sent by a call from another thread
    return 0;
  }
  const hostkit::PresentScope present(*self);
  if (const std::optional<LRESULT> answer = TrackbarMessage(*self, message, w, l)) return *answer;
  if (self->scrolls_ == nullptr || !self->slider_) return self->Handle(message, w, l);
  return self->scrolls_->Around(*self, TrackbarScrolls::From::kSlider, message, w,
                                [&] { return self->Handle(message, w, l); });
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

// A new DPI: the window, the thumb and the region at its factor; the control's pixels stay.
void SliderWindow::Rescale() {
  const int factor = FactorOf(window_);
  if (factor == factor_ || !slider_) return;
  factor_ = factor;
  site_.Rescaled();
  presented_ = ~std::uint64_t{0};
  presentedThumb_ = RECT{};
  InvalidateRect(window_, nullptr, FALSE);
}

void SliderWindow::Mouse(UINT message, WPARAM w, LPARAM l) {
  const hostkit::PointerEvent e = PointerOf(message, w, l, factor_);
  if (IsPress(message)) {
    if (GetFocus() != window_) SetFocus(window_);
    if (GetCapture() != window_) SetCapture(window_);
    input_.Press(e);
  } else if (IsRelease(message)) {
    input_.Release(e);
  } else {
    input_.Move(e);
  }
}

LRESULT SliderWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  // Before the control is made (messages sent during creation) and after a failed creation the
  // window is a plain one, but for its creation itself.
  if (!slider_ && message != WM_CREATE) return DefWindowProcW(window_, message, w, l);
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
      if (slider_)
        site_.ResizedByParent(ToControl(LOWORD(l), factor_), ToControl(HIWORD(l), factor_));
      return 0;
    case WM_DPICHANGED:
    case WM_DPICHANGED_AFTERPARENT: Rescale(); return 0;
    case WM_DESTROY: site_.RevokeDrops(); return 0;
    case WM_ENABLE:
      // EnableWindow from the program: the control's Enabled follows (and its picture).
      if (slider_ && (slider_->Enabled() != 0) != (w != 0)) {
        slider_->SetEnabled(ToBoolean(w != 0));
      }
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      PaintPixels(dc, site_.UserSurface().Pixels(), 0, 0, factor_);
      if (ThumbSite* thumb = site_.Thumb()) thumb->PaintOnSlider(dc);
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
      if (slider_ && CaptureTakenFrom(window_, l)) input_.CaptureLost();
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      Integer code = static_cast<Integer>(w), shift = ShiftMask();
      if (message == WM_KEYDOWN) {
        slider_->UserControl_KeyDown(code, shift);
      } else {
        slider_->UserControl_KeyUp(code, shift);
      }
      return 0;
    }
    case WM_SETFOCUS:
      input_.FocusIn();
      AnnounceFocus(window_);
      return 0;
    case WM_KILLFOCUS: input_.FocusOut(); return 0;
    case WM_GETOBJECT: return AccessibleObject(window_, w, l);
    case MXTM_GETVALUE: return slider_->Value();
    case MXTM_SETVALUE: slider_->SetValue(static_cast<Long>(l)); return slider_->Value();
    case MXTM_GETMIN: return slider_->Min();
    case MXTM_GETMAX: return slider_->Max();
    case MXTM_SETRANGE:
      slider_->SetMin(static_cast<Long>(static_cast<std::int32_t>(w)));
      slider_->SetMax(static_cast<Long>(l));
      return 0;
    case MXTM_GETTHUMBRECT: {
      auto* rect = reinterpret_cast<RECT*>(l);
      if (rect == nullptr || site_.Thumb() == nullptr) return FALSE;
      *rect = site_.Thumb()->DeviceRect();
      return TRUE;
    }
    default: return DefWindowProcW(window_, message, w, l);
  }
}

}  // namespace movarix::win32
