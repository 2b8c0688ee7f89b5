// The control site of a slider window and the child site of its thumb window. The slider's
// window shows the control's surface; the thumb is a child window of it that shows its
// picture and whose window region is its visible pixels, so that the slider beneath takes
// the pointer at the thumb's key pixels. A transparent slider's window region is its
// non-key pixels together with the thumb's. While the thumb is dragged its window is held:
// hidden, keeping the capture and following the thumb unseen, while the slider paints the
// thumb's picture at each new place (a step then repaints two small rectangles of the slider
// and moves no visible window); the window shows again when the press ends.
#pragma once

#include "movarix/host/control_site.h"
#include "movarix/host/twips_size.h"
#include "movarix/hostkit/layout.h"
#include "movarix/hostkit/pointer_input.h"
#include "movarix/hostkit/present_scope.h"
#include "movarix/hostkit/thumb_site.h"
#include "movarix/win32/tavrin_window.h"

#include <windows.h>

#include <functional>
#include <memory>

namespace movarix::win32 {

class DropTarget;
class SliderWindow;
class TrackbarScrolls;

class ThumbSite final : public hostkit::ThumbSiteBase {
 public:
  explicit ThumbSite(SliderWindow& slider);
  ~ThumbSite() override;
  ThumbSite(const ThumbSite&) = delete;
  ThumbSite& operator=(const ThumbSite&) = delete;

  host::WindowHandle Hwnd() override;
  void SetEnabled(Boolean enabled) override;
  void DoEvents() override;
  host::WindowHandle ContainerHwnd() override;

  HWND Window() const { return window_; }
  SliderWindow& Owner() { return slider_; }
  // The thumb's rectangle in the slider's control pixels.
  RECT Rect() const;
  // The same in the slider's client (device) pixels.
  RECT DeviceRect() const;
  // The thumb's visible pixels in the slider's client (device) pixels (the caller owns it).
  HRGN VisibleRegion() const;
  // Shows the picture and the place the thumb took while the control was being made.
  void Settle();
  // The slider's factor changed: size, region and place again.
  void Rescaled();
  // True while the window is held for a drag (hidden; the slider paints the thumb).
  bool Held() const { return held_; }
  // Ends the hold once the press is over: the window at the thumb's place, shown.
  void EndHoldIfReleased();
  // Paints the thumb's visible pixels at its place onto the slider's device context.
  void PaintOnSlider(HDC dc) const;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);

 private:
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void WindowResized(Long width, Long height) override;
  void Moved() override;
  void PictureChanged() override;
  void Move();
  void ShowPicture();
  const host::PixelBuffer* Mask() const;

  SliderWindow& slider_;
  HWND window_ = nullptr;
  bool pictureChanged_ = false;
  SIZE shownSize_{0, 0};  // the window's size in control pixels, as last set
  POINT shownAt_{0, 0};   // and its place, once placed
  bool placed_ = false;
  bool held_ = false;
};

class SliderSite final : public host::TwipsSized<host::ControlSite> {
 public:
  explicit SliderSite(SliderWindow& slider);

  host::Surface& UserSurface() override { return surface_; }
  host::WindowHandle Hwnd() override;
  void SetEnabled(Boolean enabled) override;
  void SetOLEDropMode(Integer mode) override;
  void PropertyChanged(std::string_view name) override;
  void RaiseEvent(host::DispId id, std::span<Variant> args) override;
  void DoEvents() override;
  host::ChildSite& CreateChild(std::string_view name) override;
  host::SurfaceEnv OffscreenEnv() override { return {}; }

  ThumbSite* Thumb() { return thumb_.get(); }
  // The window was resized by its parent: the surface follows and the control hears of it. A
  // box shorter than the control draws keeps its length, the control clipped in it.
  void ResizedByParent(Long width, Long height);
  // The control's size for a box the parent gave (noted as the box).
  hostkit::PixelSize LaidOut(Long width, Long height);
  // The window is a drop target exactly while the drop mode is not 0 and the control exists.
  void UpdateDropTarget();
  void RevokeDrops();
  // The slider's factor changed: the window takes the surface's size in device pixels again.
  void Rescaled();

 private:
  host::Surface& SizedSurface() override { return surface_; }
  void WindowResized(Long width, Long height) override;
  host::ControlNotifications* ResizeListener() override;

  SliderWindow& slider_;
  host::Surface surface_;
  std::unique_ptr<ThumbSite> thumb_;
  DropTarget* dropTarget_ = nullptr;
  Integer dropMode_ = 0;
  bool resizing_ = false;
  hostkit::PixelSize box_;  // the size the parent gave the window last
};

// One slider window: its site, its control, its event receivers. Each entry (its window
// procedure, its thumb's, the C functions) presents as it returns.
class SliderWindow final : public hostkit::Presenter {
 public:
  explicit SliderWindow(HWND window);
  ~SliderWindow();  // (not virtual: deleted as itself only)
  SliderWindow(const SliderWindow&) = delete;
  SliderWindow& operator=(const SliderWindow&) = delete;

  // Creates the control at the window's size (the design size where that is 0).
  void Create(int width, int height);
  HWND Window() const { return window_; }
  Tavrin& Slider() { return *slider_; }
  // Device pixels per control pixel, across and down (the window's DPI's whole factor).
  int Factor() const { return factor_; }
  bool HasSlider() const { return slider_ != nullptr; }
  SliderSite& Site() { return site_; }
  // The slider's own window's pointer input.
  hostkit::PointerInput& Input() { return input_; }
  // Shows what the control drew: repaints, and the region of a transparent slider (nothing
  // while the control is being made).
  void Present() override;
  bool Creating() const { return creating_; }
  // Sends an event to the handler, the event procedure and the parent, in that order.
  void Notify(NMHDR& event);
  // The parent's trackbar scroll notifications (a slider created with MXTS_TRACKBAR), or none.
  TrackbarScrolls* Scrolls() { return scrolls_.get(); }
  // While one is held, the object outlives the destruction of its window: a program may
  // destroy the slider inside one of its own events.
  class Hold {
   public:
    explicit Hold(SliderWindow& w) : w_(w) { ++w_.holds_; }
    ~Hold() {
      if (--w_.holds_ == 0) w_.DeleteIfDone();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    SliderWindow& w_;
  };

  EventHandler handler;
  MOVARIXTAVRINEVENTPROC proc = nullptr;
  void* procContext = nullptr;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static SliderWindow* Of(HWND window);

 private:
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void Mouse(UINT message, WPARAM w, LPARAM l);
  void Rescale();
  bool RepaintPaintedThumb();
  // The window is gone: nothing more reaches the program; deleted once nothing runs.
  void Destroyed();
  void DeleteIfDone();

  HWND window_;
  int holds_ = 0;
  bool destroyed_ = false;
  SliderSite site_;
  hostkit::PointerInput input_{site_.UserSurface()};
  std::unique_ptr<Tavrin> slider_;
  std::unique_ptr<TrackbarScrolls> scrolls_;
  std::uint64_t presented_ = ~std::uint64_t{0};
  RECT presentedThumb_{};
  RECT paintedThumb_{};  // where the slider last painted the thumb (device pixels), or empty
  bool regionSet_ = false;
  bool creating_ = false;
  int factor_ = 1;
};

// The pointer buttons and the Shift, Ctrl and Alt keys as the control's masks.
Integer ButtonMask(WPARAM keys);
Integer ShiftMask();

}  // namespace movarix::win32
