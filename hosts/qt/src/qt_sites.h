// The control site of TavrinWidget and the child site of its thumb.
#pragma once

#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <memory>

#include "movarix/host/control_site.h"
#include "movarix/host/picture.h"
#include "movarix/host/twips_size.h"
#include "movarix/hostkit/pointer_input.h"
#include "movarix/hostkit/present_scope.h"
#include "movarix/hostkit/thumb_site.h"
#include "qt_grab_watch.h"
#include "qt_thumb_screen.h"

namespace movarix::qt {

class TavrinWidget;

// Marks the handling of one input event (pointer, key, wheel, focus, drag) by a slider or its
// thumb, or the making of a slider. While one runs, the control's yield leaves the event loop
// alone: the application's loop is about to go on anyway, and a nested round would hand over
// the input that follows (the release of a fast click) before the control has finished with
// this one.
class InputScope {
 public:
  InputScope();
  ~InputScope();
  InputScope(const InputScope&) = delete;
  InputScope& operator=(const InputScope&) = delete;
};

// A Qt mouse event as the control's pointer event (and the pointer's place noted for
// GetCursorPos).
hostkit::PointerEvent PointerOf(const QMouseEvent* e, Single x, Single y);

// The control's yield: outside input handling, one round of the pending events that are not
// user input (paints, timers, queued calls); the user's input stays queued, in order, for the
// application's own loop.
void YieldToEventLoop();

// The thumb as a child widget: it takes the pointer on its surface's picture, masked to the
// pixels that are not the key colour, so that the slider takes the pointer on the others. Its
// ThumbScreen shows the picture.
class ThumbWidget final : public QWidget {
 public:
  ThumbWidget(QWidget* parent, const host::Surface& surface, hostkit::PointerInput& input);
  void Refresh();  // a new picture: repaint and mask again
  // The thumb's picture in the format Qt paints, its key pixels clear. The slider paints it in
  // its own paint event, so that the thumb costs no paint pass of its own.
  const QImage& Image();
  std::function<void(bool down)> pressed;  // the thumb was pressed or released
  ThumbScreen* screen = nullptr;
  GrabWatch grab;
  hostkit::Presenter* presenter = nullptr;  // the slider's: each of the thumb's events presents
  QPoint at;                                // where the thumb stands in the slider's pixels
  unsigned shapeVersion = 0;                // counts the changes of the mask's pixels

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // A pointer event's position (or a logical one) in the thumb's pixels.
  Single X(const QMouseEvent* e) const;
  Single Y(const QMouseEvent* e) const;
  Single XAt(double logical) const;
  Single YAt(double logical) const;
  const host::Surface& surface_;
  hostkit::PointerInput& input_;
  // The pictures of the last Image(), held so that their pixels stay, and the image made of
  // them once.
  host::Picture painted_, paintedMask_;
  QImage image_;
};

// The thumb's widget is made at the first need (the slider's first show or paint, the thumb
// asked for, its window handle): until then its size, place, picture and enabled state are the
// site's, and the widget takes them as it is made.
class QtChildSite final : public hostkit::ThumbSiteBase {
 public:
  QtChildSite(QWidget& parent, host::WindowHandle container);
  ~QtChildSite() override;

  host::WindowHandle Hwnd() override;
  void SetEnabled(Boolean enabled) override;
  void DoEvents() override;
  host::WindowHandle ContainerHwnd() override { return container_; }
  ThumbWidget* Widget();                         // made at the first call
  ThumbWidget* MadeWidget() { return widget_; }  // nullptr until then
  ThumbScreen& Screen();
  hostkit::Presenter* presenter = nullptr;  // handed to the widget
  std::function<void(bool down)> pressed;   // handed to the widget

 private:
  void WindowResized(Long width, Long height) override;
  void Moved() override;
  void PictureChanged() override;
  void MakeWidget();
  QWidget& parent_;
  ThumbWidget* widget_ = nullptr;
  std::unique_ptr<ThumbScreen> screen_;
  host::WindowHandle handle_ = 0;
  host::WindowHandle container_;
  bool enabled_ = true;
  bool makingWidget_ = false;
};

class QtControlSite final : public host::TwipsSized<host::ControlSite> {
 public:
  explicit QtControlSite(TavrinWidget& widget);
  ~QtControlSite() override;

  host::Surface& UserSurface() override { return surface_; }
  host::WindowHandle Hwnd() override { return handle_; }
  void SetEnabled(Boolean enabled) override;
  void SetOLEDropMode(Integer mode) override;
  void PropertyChanged(std::string_view name) override;
  void RaiseEvent(host::DispId id, std::span<Variant> args) override;
  void DoEvents() override;
  host::ChildSite& CreateChild(std::string_view name) override;
  host::SurfaceEnv OffscreenEnv() override { return {}; }

  // The slider's own window's pointer input, attached to the control; a press is watched for
  // Qt taking the pointer away.
  hostkit::PointerInput& Input() { return input_; }
  GrabWatch& Grab() { return grab_; }
  QtChildSite* Thumb() { return thumb_.get(); }
  // The host resized the widget: the surface follows and the control hears of it.
  void WidgetResized(Long width, Long height);
  Integer DropMode() const { return dropMode_; }
  // While the control is being made, what it sets of its window (size, enabled state, drops)
  // leaves the widget alone: it confirms what a new widget has, and the widget may have been
  // changed since (its next resize or enabled-state event tells the control).
  void Making(bool making) { making_ = making; }

 private:
  host::Surface& SizedSurface() override { return surface_; }
  void WindowResized(Long width, Long height) override;
  host::ControlNotifications* ResizeListener() override { return input_.Notifications(); }
  TavrinWidget& widget_;
  host::Surface surface_;
  hostkit::PointerInput input_{surface_};
  host::WindowHandle handle_;
  GrabWatch grab_;
  std::unique_ptr<QtChildSite> thumb_;
  Integer dropMode_ = 0;
  bool resizing_ = false;
  bool making_ = false;
};

}  // namespace movarix::qt
