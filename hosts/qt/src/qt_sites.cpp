#include "qt_sites.h"

#include <QApplication>
#include <QMouseEvent>
#include <vector>

#include "accessibility.h"
#include "movarix/qt/qt_platform.h"
#include "movarix/qt/tavrin_widget.h"
#include "qt_scale.h"
#include "surface_image.h"

namespace movarix::qt {

namespace {
int inputDepth = 0;
}  // namespace

InputScope::InputScope() { ++inputDepth; }
InputScope::~InputScope() { --inputDepth; }

void YieldToEventLoop() {
  if (inputDepth == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The thumb.

ThumbWidget::ThumbWidget(QWidget* parent, host::Surface& surface)
    : QWidget(parent), surface_(surface) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_NoSystemBackground);
  setUpdatesEnabled(false);  // the slider paints the thumb
}

namespace {
// The thumb's pictures are shared by every slider, so each picture's region and image are made
// once for all of them (a few dozen pictures; the list starts again should a program bring many
// of its own). Callers copy what they get: the entries move as the list grows.
struct ThumbLook {
  host::Picture picture, mask;
  OleColor key = 0;
  QRegion region;  // the pixels that are not the key colour in the mask
  QImage image;    // the picture in the format Qt paints, its key pixels clear
};

ThumbLook MakeLook(const host::Picture& picture, const host::Picture& mask, OleColor key) {
  ThumbLook look{picture, mask, key, {}, {}};
  const host::PixelBuffer* m = mask.Buffer();
  if (m != nullptr) look.region = OpaqueRegion(*m, key);
  if (picture.IsNone()) return look;
  const host::PixelBuffer& b = *picture.Buffer();
  look.image = QImage(b.width, b.height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < b.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(look.image.scanLine(y));
    for (int x = 0; x < b.width; ++x) {
      const bool clear = m != nullptr && x < m->width && y < m->height && m->At(x, y) == key;
      const OleColor c = b.At(x, y);
      line[x] = clear ? 0
                      : qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                             static_cast<int>((c >> 16) & 0xFF));
    }
  }
  return look;
}

const ThumbLook& LookOf(const host::Picture& picture, const host::Picture& mask, OleColor key) {
  static std::vector<ThumbLook> looks;
  for (const ThumbLook& l : looks) {
    if (l.picture.Buffer() == picture.Buffer() && l.mask.Buffer() == mask.Buffer() &&
        l.key == key) {
      return l;
    }
  }
  if (looks.size() >= 256) looks.clear();
  looks.push_back(MakeLook(picture, mask, key));
  return looks.back();
}
}  // namespace

// Where the screen enlarges by a factor of its own, the widget stands at the logical pixel
// nearest the thumb's place: positions count from the slider's origin.
Single ThumbWidget::X(const QMouseEvent* e) const {
  const QtScale k = QtScale::Of(devicePixelRatioF());
  if (k.OneToOne()) return static_cast<Single>(e->position().x());
  return static_cast<Single>(k.ControlAt(pos().x() + e->position().x()) - at.x());
}

Single ThumbWidget::Y(const QMouseEvent* e) const {
  const QtScale k = QtScale::Of(devicePixelRatioF());
  if (k.OneToOne()) return static_cast<Single>(e->position().y());
  return static_cast<Single>(k.ControlAt(pos().y() + e->position().y()) - at.y());
}

void ThumbWidget::Refresh() {
  const host::Picture& picture = surface_.BackgroundPicture();
  const host::Picture& mask = surface_.ShapePicture();
  if (mask.IsNone()) return;
  const ThumbLook& look = LookOf(picture, mask, surface_.MaskColor());
  setMask(QtScale::Of(devicePixelRatioF()).LogicalRegion(look.region));
  if (screen != nullptr) screen->SetPicture(look.image, look.region);
}

const QImage& ThumbWidget::Image() {
  const host::Picture& picture = surface_.BackgroundPicture();
  const host::Picture& mask = surface_.ShapePicture();
  if (picture.Buffer() != painted_.Buffer() || mask.Buffer() != paintedMask_.Buffer()) {
    painted_ = picture;
    paintedMask_ = mask;
    image_ = LookOf(picture, mask, surface_.MaskColor()).image;
  }
  return image_;
}

bool ThumbWidget::event(QEvent* e) {
  if (presenter == nullptr) return QWidget::event(e);
  const hostkit::PresentScope present(*presenter);
  return QWidget::event(e);
}

void ThumbWidget::paintEvent(QPaintEvent*) {}  // shown by its ThumbScreen

void ThumbWidget::showEvent(QShowEvent*) {
  if (screen != nullptr) screen->Follow();
}

void ThumbWidget::hideEvent(QHideEvent*) {
  if (screen != nullptr) screen->Follow();
}

void ThumbWidget::mousePressEvent(QMouseEvent* e) {
  const InputScope input;
  NotePointerAt(e->globalPosition());
  pressed_ = true;
  if (notifications != nullptr) {
    notifications->UserControl_MouseDown(ButtonMask(e->button()), ShiftMask(e->modifiers()), X(e),
                                         Y(e));
  }
  if (pressed) pressed(true);
}

void ThumbWidget::mouseMoveEvent(QMouseEvent* e) {
  const InputScope input;
  NotePointerAt(e->globalPosition());
  if (notifications != nullptr) {
    notifications->UserControl_MouseMove(ButtonMask(e->buttons()), ShiftMask(e->modifiers()), X(e),
                                         Y(e));
  }
}

void ThumbWidget::mouseReleaseEvent(QMouseEvent* e) {
  const InputScope input;
  NotePointerAt(e->globalPosition());
  const bool wasPressed = pressed_;
  const bool click = pressed_ && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (notifications == nullptr) return;
  notifications->UserControl_MouseUp(ButtonMask(e->button()), ShiftMask(e->modifiers()), X(e),
                                     Y(e));
  if (wasPressed && pressed) pressed(false);
  if (click && notifications != nullptr) notifications->UserControl_Click();
}

QtChildSite::QtChildSite(QWidget& parent, host::WindowHandle container)
    : widget_(new ThumbWidget(&parent, surface_)),
      screen_(CreateThumbScreen(parent, *widget_)),
      handle_(RegisterWindow(widget_)),
      container_(container) {
  widget_->screen = screen_.get();
  widget_->show();
}

QtChildSite::~QtChildSite() {
  widget_->screen = nullptr;
  UnregisterWindow(handle_);
}

void QtChildSite::WindowResized(Long width, Long height) {
  const QtScale k = QtScale::Of(widget_->devicePixelRatioF());
  widget_->resize(k.Logical(width), k.Logical(height));
}
host::ControlNotifications* QtChildSite::ResizeListener() { return widget_->notifications; }

void QtChildSite::PropertyChanged(std::string_view name) {
  if (name != "PicID") return;  // the thumb has just chosen its picture
  widget_->Refresh();
}

void QtChildSite::DoEvents() { YieldToEventLoop(); }

void QtChildSite::MoveTo(QPoint at) {
  const QRect before = widget_->geometry();
  const QtScale k = QtScale::Of(widget_->devicePixelRatioF());
  const QPoint logical(k.LogicalAt(at.x()), k.LogicalAt(at.y()));
  const bool moved = at != widget_->at;
  widget_->at = at;
  if (logical != before.topLeft()) {
    widget_->move(logical);
  } else if (!moved) {
    return;
  }
  screen_->Moved(before);
}

void QtChildSite::SetLeft(Single pixels) {
  const Long x = DoubleToLong(static_cast<double>(pixels));
  left_ = static_cast<Single>(x);  // the position the widget shows
  MoveTo({x, widget_->at.y()});
}

void QtChildSite::SetTop(Single pixels) {
  const Long y = DoubleToLong(static_cast<double>(pixels));
  top_ = static_cast<Single>(y);
  MoveTo({widget_->at.x(), y});
}

void QtChildSite::Attach(host::ControlNotifications* n) { widget_->notifications = n; }

// The slider.

QtControlSite::QtControlSite(TavrinWidget& widget)
    : widget_(widget), handle_(RegisterWindow(&widget)) {}

QtControlSite::~QtControlSite() { UnregisterWindow(handle_); }

void QtControlSite::WindowResized(Long width, Long height) {
  const QtScale k = QtScale::Of(widget_.devicePixelRatioF());
  resizing_ = true;
  widget_.resize(k.Logical(width), k.Logical(height));
  resizing_ = false;
}

void QtControlSite::WidgetResized(Long width, Long height) {
  if (resizing_ || (width == surface_.ScaleWidth() && height == surface_.ScaleHeight())) return;
  // A widget larger than the largest surface keeps the surface it has.
  if (!host::Surface::SizeFits(width, height)) return;
  Resize(width, height);
}

void QtControlSite::SetEnabled(Boolean enabled) {
  // A widget disabled by an ancestor stays so without a mark of its own, so that it follows
  // the ancestor when that is enabled again.
  if (widget_.isEnabled() != (enabled != 0)) widget_.setEnabled(enabled != 0);
}

void QtControlSite::SetOLEDropMode(Integer mode) {
  dropMode_ = mode;
  widget_.setAcceptDrops(mode != 0);
}

void QtControlSite::PropertyChanged(std::string_view name) {
  if (name == "Value") AnnounceValue(&widget_);
  widget_.ControlPropertyChanged(name);
}

void QtControlSite::RaiseEvent(host::DispId id, std::span<Variant> args) {
  widget_.Dispatch(id, args);
}

void QtControlSite::DoEvents() {
  widget_.Present();
  YieldToEventLoop();
}

host::ChildSite& QtControlSite::CreateChild(std::string_view) {
  thumb_ = std::make_unique<QtChildSite>(widget_, handle_);
  thumb_->Widget()->presenter = &static_cast<hostkit::Presenter&>(widget_);
  thumb_->Widget()->pressed = [this](bool down) { widget_.ThumbPressed(down); };
  return *thumb_;
}

}  // namespace movarix::qt
