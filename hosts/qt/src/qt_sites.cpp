#include "qt_sites.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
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

hostkit::PointerEvent PointerOf(const QMouseEvent* e, Single x, Single y) {
  NotePointerAt(e->globalPosition());
  return {ButtonMask(e->type() == QEvent::MouseMove ? e->buttons() : e->button()),
          ButtonMask(e->buttons()), ShiftMask(e->modifiers()), x, y};
}

// The thumb.

ThumbWidget::ThumbWidget(QWidget* parent, const host::Surface& surface,
                         hostkit::PointerInput& input)
    : QWidget(parent),
      grab(*this, parent,
           [this] {
             // An entry of its own (Qt's event filter): it presents what the release drew.
             const InputScope scope;
             if (presenter == nullptr) return input_.CaptureLost();
             const hostkit::PresentScope present(*presenter);
             input_.CaptureLost();
           }),
      surface_(surface),
      input_(input) {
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
Single ThumbWidget::XAt(double logical) const {
  const QtScale k = QtScale::Of(*this);
  if (k.OneToOne()) return static_cast<Single>(logical);
  return static_cast<Single>(k.ControlAt(pos().x() + logical) - at.x());
}

Single ThumbWidget::YAt(double logical) const {
  const QtScale k = QtScale::Of(*this);
  if (k.OneToOne()) return static_cast<Single>(logical);
  return static_cast<Single>(k.ControlAt(pos().y() + logical) - at.y());
}

Single ThumbWidget::X(const QMouseEvent* e) const { return XAt(e->position().x()); }
Single ThumbWidget::Y(const QMouseEvent* e) const { return YAt(e->position().y()); }

void ThumbWidget::Refresh() {
  const host::Picture& picture = surface_.BackgroundPicture();
  const host::Picture& mask = surface_.ShapePicture();
  if (mask.IsNone()) return;
  const ThumbLook& look = LookOf(picture, mask, surface_.MaskColor());
  const QRegion shape = QtScale::Of(*this).LogicalRegion(look.region);
  if (shape != this->mask()) {
    setMask(shape);
    ++shapeVersion;  // a transparent slider's mask holds it
  }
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
  const bool first = !input_.Pressed();
  if (first) grab.Start();
  input_.Press(PointerOf(e, X(e), Y(e)));
  if (first && screen != nullptr) screen->Pressed(true);
  if (first && pressed) pressed(true);
}

void ThumbWidget::mouseMoveEvent(QMouseEvent* e) {
  const InputScope input;
  input_.Move(PointerOf(e, X(e), Y(e)));
}

void ThumbWidget::mouseReleaseEvent(QMouseEvent* e) {
  const InputScope input;
  input_.Release(PointerOf(e, X(e), Y(e)));
}

void ThumbWidget::enterEvent(QEnterEvent* e) {
  input_.Enter({0, ButtonMask(e->buttons()), ShiftMask(e->modifiers()), XAt(e->position().x()),
                YAt(e->position().y())});
}

// Without the hover grab (another application holds the pointer) the move that would leave the
// thumb never comes: leaving is that move.
void ThumbWidget::leaveEvent(QEvent*) {
  const InputScope input;
  const QPointF where = mapFromGlobal(QCursor::pos());
  input_.Leave({0, ButtonMask(QGuiApplication::mouseButtons()),
                ShiftMask(QGuiApplication::keyboardModifiers()), XAt(where.x()), YAt(where.y())});
}

QtChildSite::QtChildSite(QWidget& parent, host::WindowHandle container)
    : parent_(parent), container_(container) {
  Input().pressEnded = [this] {
    if (widget_ == nullptr) return;
    widget_->grab.Stop();
    screen_->Pressed(false);
    if (widget_->pressed) widget_->pressed(false);
  };
}

QtChildSite::~QtChildSite() {
  if (widget_ == nullptr) return;
  widget_->screen = nullptr;
  UnregisterWindow(handle_);
}

// nullptr while it is being made (the slider hears of its new child).
ThumbWidget* QtChildSite::Widget() {
  if (widget_ == nullptr && !makingWidget_) MakeWidget();
  return widget_;
}

ThumbScreen& QtChildSite::Screen() {
  Widget();
  return *screen_;
}

host::WindowHandle QtChildSite::Hwnd() {
  Widget();
  return handle_;
}

void QtChildSite::SetEnabled(Boolean enabled) {
  enabled_ = enabled != 0;
  if (widget_ != nullptr) widget_->setEnabled(enabled_);
}

// The widget as the site's calls so far would have left it: its size, its place (where it has
// not been shown yet), its picture, its enabled state; then shown with its slider.
void QtChildSite::MakeWidget() {
  makingWidget_ = true;
  auto* widget = new ThumbWidget(&parent_, UserSurface(), Input());
  makingWidget_ = false;
  widget_ = widget;
  screen_ = CreateThumbScreen(parent_, *widget_);
  handle_ = RegisterWindow(widget_);
  widget_->screen = screen_.get();
  widget_->presenter = presenter;
  widget_->pressed = pressed;
  widget_->setEnabled(enabled_);
  WindowResized(UserSurface().ScaleWidth(), UserSurface().ScaleHeight());
  const QtScale k = QtScale::Of(*widget_);
  widget_->at = QPoint(X(), Y());
  widget_->move(k.LogicalAt(X()), k.LogicalAt(Y()));
  widget_->Refresh();
  widget_->show();
}

void QtChildSite::WindowResized(Long width, Long height) {
  if (widget_ == nullptr) return;
  const QtScale k = QtScale::Of(*widget_);
  widget_->resize(k.Logical(width), k.Logical(height));
}

void QtChildSite::PictureChanged() {  // the thumb has just chosen its picture
  if (widget_ != nullptr) widget_->Refresh();
}

void QtChildSite::DoEvents() { YieldToEventLoop(); }

void QtChildSite::Moved() {
  if (widget_ == nullptr) return;
  const QRect before = widget_->geometry();
  const QtScale k = QtScale::Of(*widget_);
  const QPoint at(X(), Y());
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

// The slider.

QtControlSite::QtControlSite(TavrinWidget& widget)
    : widget_(widget), handle_(RegisterWindow(&widget)), grab_(widget, nullptr, [this] {
        // An entry of its own (Qt's event filter): it presents what the release drew.
        const InputScope scope;
        const hostkit::PresentScope present(static_cast<hostkit::Presenter&>(widget_));
        input_.CaptureLost();
      }) {
  input_.pressEnded = [this] { grab_.Stop(); };
}

QtControlSite::~QtControlSite() { UnregisterWindow(handle_); }

void QtControlSite::WindowResized(Long width, Long height) {
  if (making_) return;
  const QtScale k = QtScale::Of(widget_);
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
  if (making_) return;
  if (widget_.isEnabled() != (enabled != 0)) widget_.setEnabled(enabled != 0);
}

void QtControlSite::SetOLEDropMode(Integer mode) {
  dropMode_ = mode;
  if (!making_) widget_.setAcceptDrops(mode != 0);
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
  thumb_->presenter = &static_cast<hostkit::Presenter&>(widget_);
  thumb_->pressed = [this](bool down) { widget_.ThumbPressed(down); };
  return *thumb_;
}

}  // namespace movarix::qt
