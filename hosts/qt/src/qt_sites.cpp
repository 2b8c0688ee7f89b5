#include "qt_sites.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "movarix/qt/qt_platform.h"
#include "movarix/qt/tavrin_widget.h"
#include "surface_image.h"

namespace movarix::qt {

namespace {
Single X(const QMouseEvent* e) { return static_cast<Single>(e->position().x()); }
Single Y(const QMouseEvent* e) { return static_cast<Single>(e->position().y()); }
}  // namespace

// The thumb.

ThumbWidget::ThumbWidget(QWidget* parent, host::Surface& surface)
    : QWidget(parent), surface_(surface) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_NoSystemBackground);
}

void ThumbWidget::Refresh() {
  const host::Picture& mask =
      surface_.MaskPicture().IsNone() ? surface_.BackgroundPicture() : surface_.MaskPicture();
  if (const host::PixelBuffer* b = mask.Buffer()) setMask(OpaqueRegion(*b, surface_.MaskColor()));
  update();
}

void ThumbWidget::paintEvent(QPaintEvent*) {
  if (const host::PixelBuffer* b = surface_.BackgroundPicture().Buffer()) {
    QPainter painter(this);
    PaintImage(painter, ImageOf(*b));
  }
}

void ThumbWidget::mousePressEvent(QMouseEvent* e) {
  NotePointer(e->globalPosition().toPoint().x(), e->globalPosition().toPoint().y());
  pressed_ = true;
  if (notifications != nullptr) {
    notifications->UserControl_MouseDown(ButtonMask(e->button()), ShiftMask(e->modifiers()), X(e),
                                         Y(e));
  }
}

void ThumbWidget::mouseMoveEvent(QMouseEvent* e) {
  NotePointer(e->globalPosition().toPoint().x(), e->globalPosition().toPoint().y());
  if (notifications != nullptr) {
    notifications->UserControl_MouseMove(ButtonMask(e->buttons()), ShiftMask(e->modifiers()),
                                         X(e), Y(e));
  }
}

void ThumbWidget::mouseReleaseEvent(QMouseEvent* e) {
  NotePointer(e->globalPosition().toPoint().x(), e->globalPosition().toPoint().y());
  const bool click = pressed_ && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (notifications == nullptr) return;
  notifications->UserControl_MouseUp(ButtonMask(e->button()), ShiftMask(e->modifiers()), X(e),
                                     Y(e));
  if (click && notifications != nullptr) notifications->UserControl_Click();
}

QtChildSite::QtChildSite(QWidget& parent, host::WindowHandle container)
    : widget_(new ThumbWidget(&parent, surface_)),
      handle_(RegisterWindow(widget_)),
      container_(container) {
  widget_->show();
}

QtChildSite::~QtChildSite() { UnregisterWindow(handle_); }

void QtChildSite::SetPixelSize(Long width, Long height) {
  if (width < 0 || height < 0) Raise(ErrorNumber::InvalidPropertyValue);
  const bool resized = width != surface_.ScaleWidth() || height != surface_.ScaleHeight();
  surface_.SetSize(width, height);
  widget_->resize(width, height);
  if (resized && widget_->notifications != nullptr) widget_->notifications->UserControl_Resize();
}

void QtChildSite::SetWidth(Long twips) { SetPixelSize(host::TwipsToPixels(twips), surface_.ScaleHeight()); }
void QtChildSite::SetHeight(Long twips) { SetPixelSize(surface_.ScaleWidth(), host::TwipsToPixels(twips)); }

void QtChildSite::PropertyChanged(std::string_view name) {
  if (name != "PicID") return;  // the thumb has just chosen its picture
  widget_->Refresh();
  if (changed) changed();
}

void QtChildSite::DoEvents() { QCoreApplication::processEvents(); }

void QtChildSite::SetLeft(Single pixels) {
  const Long x = DoubleToLong(static_cast<double>(pixels));
  left_ = static_cast<Single>(x);  // the position the widget shows
  widget_->move(x, widget_->y());
  if (changed) changed();
}

void QtChildSite::SetTop(Single pixels) {
  const Long y = DoubleToLong(static_cast<double>(pixels));
  top_ = static_cast<Single>(y);
  widget_->move(widget_->x(), y);
  if (changed) changed();
}

void QtChildSite::Attach(host::ControlNotifications* n) { widget_->notifications = n; }

// The slider.

QtControlSite::QtControlSite(TavrinWidget& widget)
    : widget_(widget), handle_(RegisterWindow(&widget)) {}

QtControlSite::~QtControlSite() { UnregisterWindow(handle_); }

void QtControlSite::SetPixelSize(Long width, Long height) {
  if (width < 0 || height < 0) Raise(ErrorNumber::InvalidPropertyValue);
  const bool changed = width != surface_.ScaleWidth() || height != surface_.ScaleHeight();
  surface_.SetSize(width, height);
  resizing_ = true;
  widget_.resize(width, height);
  resizing_ = false;
  if (changed && notifications != nullptr) notifications->UserControl_Resize();
}

void QtControlSite::SetWidth(Long twips) { SetPixelSize(host::TwipsToPixels(twips), surface_.ScaleHeight()); }
void QtControlSite::SetHeight(Long twips) { SetPixelSize(surface_.ScaleWidth(), host::TwipsToPixels(twips)); }

void QtControlSite::WidgetResized(Long width, Long height) {
  if (resizing_ || (width == surface_.ScaleWidth() && height == surface_.ScaleHeight())) return;
  // A widget larger than the largest surface keeps the surface it has.
  if (!host::Surface::SizeFits(width, height)) return;
  SetPixelSize(width, height);
}

void QtControlSite::SetEnabled(Boolean enabled) { widget_.setEnabled(enabled != 0); }

void QtControlSite::SetOLEDropMode(Integer mode) {
  dropMode_ = mode;
  widget_.setAcceptDrops(mode != 0);
}

void AnnounceValue(TavrinWidget* widget);

void QtControlSite::PropertyChanged(std::string_view name) {
  if (name == "Value") AnnounceValue(&widget_);
  emit widget_.PropertyChanged(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
}

void QtControlSite::RaiseEvent(host::DispId id, std::span<Variant> args) {
  widget_.Dispatch(id, args);
}

void QtControlSite::DoEvents() {
  widget_.Present();
  QCoreApplication::processEvents();
}

host::ChildSite& QtControlSite::CreateChild(std::string_view) {
  thumb_ = std::make_unique<QtChildSite>(widget_, handle_);
  thumb_->changed = [this] {
    if (surface_.Transparent()) widget_.Present();
  };
  return *thumb_;
}

}  // namespace movarix::qt
