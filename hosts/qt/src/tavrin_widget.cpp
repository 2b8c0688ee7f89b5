#include "movarix/qt/tavrin_widget.h"

#include <QBackingStore>
#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMetaProperty>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>
#include <cstring>
#include <limits>
#include <map>

#include "accessibility.h"
#include "movarix/control/events.h"
#include "movarix/control/properties.h"
#include "movarix/control/tavrin.h"
#include "movarix/host/system_colors.h"
#include "movarix/hostkit/event_records.h"
#include "movarix/hostkit/layout.h"
#include "movarix/model/enums.h"
#include "movarix/qt/qt_platform.h"
#include "qt_scale.h"
#include "qt_sites.h"
#include "surface_image.h"

namespace movarix::qt {

short VirtualKey(int key) {
  switch (key) {
    case Qt::Key_Left: return model::kVkLeft;
    case Qt::Key_Up: return model::kVkUp;
    case Qt::Key_Right: return model::kVkRight;
    case Qt::Key_Down: return model::kVkDown;
    case Qt::Key_PageUp: return model::kVkPrior;
    case Qt::Key_PageDown: return model::kVkNext;
    case Qt::Key_End: return model::kVkEnd;
    case Qt::Key_Home: return model::kVkHome;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    default: break;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<short>(112 + (key - Qt::Key_F1));
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
    return static_cast<short>(key);
  }
  return 0;
}

short ShiftMask(Qt::KeyboardModifiers m) {
  return static_cast<short>(((m & Qt::ShiftModifier) ? 1 : 0) |
                            ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0));
}

short ButtonMask(Qt::MouseButtons b) {
  return static_cast<short>(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
                            ((b & Qt::MiddleButton) ? 4 : 0));
}

// A new widget is one QWidget at the design size: the control, its site and its thumb are made
// at the first need (MakeControl), so that a widget nobody has used yet costs no drawing pass;
// and a control made before the widget's first show draws nothing until something needs its
// pixels (ResumeHeldDrawing), so that a program setting a hidden widget up pays for one pass.
TavrinWidget::TavrinWidget(QWidget* parent) : QWidget(parent) {
  InstallQtPlatform();
  InstallAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  const QtScale k = QtScale::Of(*this);
  // As the control's first present leaves it: opaque where a control pixel is whole pixels.
  setAttribute(Qt::WA_OpaquePaintEvent, k.OneToOne());
  resize(k.Logical(host::TwipsToPixels(Tavrin::kDesignWidth)), k.Logical(hostkit::kThickness));
  FollowOrientation(false);  // a new control is horizontal
}

void TavrinWidget::Make() const {
  if (site_ == nullptr) const_cast<TavrinWidget*>(this)->MakeControl();
}

void TavrinWidget::MakeDrawn() const {
  Make();
  if (drawingHeld_) const_cast<TavrinWidget*>(this)->ResumeHeldDrawing();
}

// The one drawing pass of the state the held setters reached, the thumb placed, and the pixels,
// the mask and the thumb's picture presented. Like the first passes it yields to no event loop.
// It comes at the widget's polish at the latest: its first show, or the first round of the event
// loop after its making (Qt polishes a new widget then, shown or not). What a pass fails with (a
// range whose positions overflow) is reported here, once, and not by each setter whose pass it
// would have been.
void TavrinWidget::ResumeHeldDrawing() {
  if (!drawingHeld_) return;
  drawingHeld_ = false;
  const hostkit::PresentScope present(*this);
  const InputScope resuming;
  slider_->ResumeDrawing();
}

// The control as a new widget would have made it: at the design size, whatever size the widget
// has been given since (it tells the control at its next resize event, which Qt still owes it:
// a widget resized while hidden gets its resize event as it shows), without a yield. It is made
// before the widget's first show (its polish, at the latest), and with its drawing held: its
// setters draw nothing until the first show, paint, or a caller that may read the pixels (the
// slider or the thumb asked for).
void TavrinWidget::MakeControl() {
  const hostkit::PresentScope present(*this);
  site_ = std::make_unique<QtControlSite>(*this);
  // The design length and the thickness the control keeps (it sets it at its first resize), so
  // that the first drawing passes are at the size the widget was made at, with no second pass
  // for a new height.
  site_->UserSurface().SetSize(host::TwipsToPixels(Tavrin::kDesignWidth), hostkit::kThickness);
  site_->Making(true);
  slider_ = std::make_unique<Tavrin>(*site_);
  slider_->HoldDrawing();
  drawingHeld_ = true;
  site_->Input().Attach(slider_.get());
  // The first drawing passes yield to no event loop: nothing may run on a half-made widget.
  const InputScope constructing;
  slider_->UserControl_InitProperties();
  slider_->UserControl_Resize();
  site_->Making(false);
  constructed_ = true;
}

TavrinWidget::~TavrinWidget() {
  if (site_ == nullptr) return;  // never made
  site_->Input().Attach(nullptr);
  if (site_->Thumb() != nullptr) {
    site_->Thumb()->Attach(nullptr);
    // The thumb widget outlives this part.
    if (ThumbWidget* thumb = site_->Thumb()->MadeWidget()) thumb->presenter = nullptr;
  }
  slider_.reset();
}

// Both hand out what holds the pixels (the control's surfaces, the thumb's picture and mask).
Tavrin& TavrinWidget::Slider() {
  MakeDrawn();
  return *slider_;
}

QWidget* TavrinWidget::Thumb() const {
  MakeDrawn();
  return site_->Thumb() ? site_->Thumb()->Widget() : nullptr;
}

// A control not made yet has its defaults: horizontal.
bool TavrinWidget::Vertical() const {
  return slider_ != nullptr && slider_->Orientation() == cVertical;
}

QSize TavrinWidget::sizeHint() const {
  const QtScale k = QtScale::Of(*this);
  const int length = k.Logical(host::TwipsToPixels(Tavrin::kDesignWidth));
  const int thickness = k.Logical(hostkit::kThickness);
  return Vertical() ? QSize(thickness, length) : QSize(length, thickness);
}

QSize TavrinWidget::minimumSizeHint() const {
  const QtScale k = QtScale::Of(*this);
  const int shortest = k.Logical(hostkit::kSmallestLength);
  const int thickness = k.Logical(hostkit::kThickness);
  return Vertical() ? QSize(thickness, shortest) : QSize(shortest, thickness);
}

void TavrinWidget::FollowOrientation(bool vertical) {
  setSizePolicy(vertical ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                vertical ? QSizePolicy::Expanding : QSizePolicy::Fixed);
  updateGeometry();
}

bool TavrinWidget::ManagedByLayout() const {
  const QWidget* parent = parentWidget();
  if (parent == nullptr || isWindow()) return false;
  if (parent->inherits("QSplitter")) return true;
  return parent->layout() != nullptr && parent->layout()->indexOf(this) >= 0;
}

namespace {
// The notify signal without arguments of each of the widget's properties, found once per name
// for all widgets; an invalid method for the names that have none.
const QMetaMethod& NotifySignal(std::string_view name) {
  static std::map<std::string, QMetaMethod, std::less<>> notifySignals;
  auto it = notifySignals.find(name);
  if (it == notifySignals.end()) {
    const QMetaObject& meta = TavrinWidget::staticMetaObject;
    const int index = meta.indexOfProperty(std::string(name).c_str());
    QMetaMethod method;
    if (index >= 0 && meta.property(index).hasNotifySignal() &&
        meta.property(index).notifySignal().parameterCount() == 0) {
      method = meta.property(index).notifySignal();
    }
    it = notifySignals.emplace(std::string(name), method).first;
  }
  return it->second;
}
}  // namespace

// Signals nobody listens to cost no string and no look-up (a new widget sets every property).
void TavrinWidget::ControlPropertyChanged(std::string_view name) {
  if (!constructed_) return;  // a new control is horizontal, as the widget was made
  static const QMetaMethod propertyChanged =
      QMetaMethod::fromSignal(&TavrinWidget::PropertyChanged);
  if (name == "Orientation") FollowOrientation(Vertical());
  if (name == "Value") {
    const int v = Value();
    emit valueChanged(v);
    if (sliderDown_) emit sliderMoved(v);
  } else if (const QMetaMethod& notify = NotifySignal(name);
             notify.isValid() && isSignalConnected(notify)) {
    notify.invoke(this, Qt::DirectConnection);
  }
  if (isSignalConnected(propertyChanged)) {
    emit PropertyChanged(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  }
}

QColor TavrinWidget::BackQColor() const {
  Make();
  const OleColor c = host::ResolveColor(slider_->BackColor(), *site_->UserSurface().Env().colors);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

void TavrinWidget::SetBackQColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  SetBackColor(static_cast<int>(movarix::RGB(rgb.red(), rgb.green(), rgb.blue())));
}

void TavrinWidget::ThumbPressed(bool down) {
  if (down == sliderDown_) return;
  sliderDown_ = down;
  if (down) {
    emit sliderPressed();
  } else {
    emit sliderReleased();
  }
}

void TavrinWidget::setRange(int min, int max) {
  max = std::max(min, max);
  if (min > Max()) {
    SetMax(max);
    SetMin(min);
  } else {
    SetMin(min);
    SetMax(max);
  }
  SetValue(Value());  // the Value setter holds the value to the new range
}

namespace {
// One step `by` away from `value`, held to the range of the Value setter's argument.
Long Stepped(Long value, long long by) {
  const long long v = static_cast<long long>(value) + by;
  return static_cast<Long>(
      std::clamp<long long>(v, std::numeric_limits<Long>::min(), std::numeric_limits<Long>::max()));
}
}  // namespace

// Up, Page Up and Home move the thumb up on a vertical slider (toward Min) and to the right on
// a horizontal one (toward Max), as QSlider's keys move its handle; Home and End go to the ends.
void TavrinWidget::QtKey(short key) {
  const long long toward = Orientation() == cVertical ? -1 : 1;  // Up's direction in values
  switch (key) {
    case model::kVkUp: slider_->SetValue(Stepped(Value(), toward * SmallChange())); break;
    case model::kVkDown: slider_->SetValue(Stepped(Value(), -toward * SmallChange())); break;
    case model::kVkPrior: slider_->SetValue(Stepped(Value(), toward * LargeChange())); break;
    case model::kVkNext: slider_->SetValue(Stepped(Value(), -toward * LargeChange())); break;
    case model::kVkHome: slider_->SetValue(Min()); break;
    case model::kVkEnd: slider_->SetValue(Max()); break;
    default: break;
  }
}

// With the Qt conventions on, each notch of the wheel steps by SmallChange like Up and Down, and
// counts as a press on the track: in the static ValueChanged mode one ValueChanged follows a
// notch that moved the value.
void TavrinWidget::wheelEvent(QWheelEvent* e) {
  if (!qtInput_) return QWidget::wheelEvent(e);
  const InputScope input;
  const QPoint delta = e->angleDelta();
  wheel_ += delta.y() != 0 ? delta.y() : delta.x();
  const int notches = wheel_ / 120;
  wheel_ -= notches * 120;
  e->accept();
  if (notches == 0) return;
  const long long toward = Orientation() == cVertical ? -1 : 1;
  const int before = Value();
  slider_->SetValue(Stepped(before, toward * notches * static_cast<long long>(SmallChange())));
  if (Value() != before && RaiseValueChanged() == cStaticValueChanged) emit ValueChanged();
}

void TavrinWidget::changeEvent(QEvent* e) {
  // Qt's enabled state (the widget's own or an ancestor's) and the control's Enabled are one.
  if (e->type() == QEvent::EnabledChange && isEnabled() != Enabled()) {
    slider_->SetEnabled(ToBoolean(isEnabled()));
  }
  // A press on a widget that is disabled ends as if the pointer were taken away.
  if (e->type() == QEvent::EnabledChange && !isEnabled()) {
    const InputScope input;
    site_->Input().EnabledChanged(false);
    if (QtChildSite* thumb = site_->Thumb()) thumb->Input().EnabledChanged(false);
  }
  QWidget::changeEvent(e);
}

void TavrinWidget::Present() {
  // Not made yet, or going; or held, with nothing drawn to present (the resume presents).
  if (slider_ == nullptr || drawingHeld_) return;
  // Where a control pixel is not a whole logical pixel, the logical pixels at the widget's edge
  // and beside a transparent slider's opaque pixels show the parent beneath.
  const bool opaque = QtScale::Of(*this).OneToOne();
  if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
  const host::Surface& s = site_->UserSurface();
  // A thumb whose widget is not made yet is not shown; a transparent slider's mask holds the
  // thumb's (renewed when the thumb moves or its mask changes, also where it stands), so its
  // widget is made for it.
  QtChildSite* site = site_->Thumb();
  const ThumbWidget* made = site == nullptr   ? nullptr
                            : s.Transparent() ? site->Widget()
                                              : site->MadeWidget();
  const QPoint thumbAt = made != nullptr ? made->pos() : QPoint();
  const unsigned thumbShape = made != nullptr ? made->shapeVersion : 0;
  if (s.Version() == presentedVersion_ &&
      (!s.Transparent() || (thumbAt == presentedThumb_ && thumbShape == presentedThumbShape_))) {
    return;
  }
  presentedVersion_ = s.Version();
  presentedThumb_ = thumbAt;
  presentedThumbShape_ = thumbShape;
  if (s.Transparent()) {
    // A widget's mask clips its children too: the thumb's visible pixels belong to it.
    const host::Picture& mask = s.MaskPicture();
    QRegion region = QtScale::Of(*this).LogicalRegion(
        OpaqueRegion(mask.IsNone() ? s.Pixels() : *mask.Buffer(), s.MaskColor()));
    if (QWidget* thumb = Thumb()) region += thumb->mask().translated(thumb->pos());
    setMask(region);
  } else if (!mask().isEmpty()) {
    clearMask();
  }
  update();
}

void TavrinWidget::paintEvent(QPaintEvent* e) {
  // Converted at the first paint after a drawing pass (never for passes nobody sees), so that
  // every repaint until the next pass is a plain copy.
  const host::Surface& s = site_->UserSurface();
  if (s.Version() != imageVersion_) {
    presented_ = OpaqueImageOf(s.Pixels());
    imageVersion_ = s.Version();
    thumbIn_ = QRect();
  }
  // A paint for the window's backing store goes to the screen; any other (grab, render) is a
  // picture of the widget, which has the thumb wherever the screen shows it.
  QBackingStore* store = backingStore();
  QPoint offset;
  const bool onScreen =
      store != nullptr && sharedPainter() == nullptr && redirected(&offset) == store->paintDevice();
  const bool oneToOne = QtScale::Of(*this).OneToOne();
  QtChildSite* thumb = site_->Thumb();
  const QRect thumbAt = oneToOne && thumb != nullptr &&
                                (thumb->Screen().PaintedBySlider() || !onScreen) &&
                                Thumb()->isVisible()
                            ? Thumb()->geometry()
                            : QRect();
  ShowThumbIn(thumbAt);
  if (thumb != nullptr && onScreen) {
    // What the screen shows beneath the thumb; a moved ancestor repaints the slider.
    thumb->Screen().SliderShown(oneToOne && mask().isEmpty() ? presented_ : QImage(),
                                imageVersion_);
    thumb->Screen().Follow();
  }
  if (!oneToOne) return PaintEnlarged(e->region());
  // Into a 32-bit image, the window's backing store or a picture taken with render(), the
  // pixels are copied without a painter; only the rectangles asked for (a drag step repaints
  // where the thumb was and where it is).
  if (PaintIntoStore(e->region())) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (const QRect& r : e->region()) painter.drawImage(r, presented_, r);
}

// The thumb's picture goes into the presented pixels where a paint shows it (once for all the
// repaints that show it at the same place), and the slider's own pixels back where it was.
void TavrinWidget::ShowThumbIn(const QRect& at) {
  const QImage* image = at.isEmpty() ? nullptr : &site_->Thumb()->Widget()->Image();
  if (image != nullptr && image->isNull()) image = nullptr;
  const qint64 key = image != nullptr ? image->cacheKey() : 0;
  const QRect wanted = image != nullptr ? at : QRect();
  if (wanted == thumbIn_ && key == thumbInKey_) return;
  const host::PixelBuffer& pixels = site_->UserSurface().Pixels();
  const auto stride = static_cast<std::ptrdiff_t>(presented_.bytesPerLine()) / 4;
  if (const QRect r = thumbIn_ & presented_.rect(); !r.isEmpty()) {
    // The 0x00BBGGRR words as the opaque 0xFFRRGGBB ones the conversion gave.
    auto* to = reinterpret_cast<std::uint32_t*>(presented_.bits()) + r.top() * stride + r.left();
    for (int y = r.top(); y <= r.bottom(); ++y, to += stride) {
      const std::uint32_t* from =
          &pixels.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                         static_cast<std::size_t>(r.left())];
      for (int x = 0; x < r.width(); ++x) {
        const std::uint32_t c = from[x];
        to[x] = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
      }
    }
  }
  thumbIn_ = wanted;
  thumbInKey_ = key;
  if (image == nullptr) return;
  // The thumb's picture is opaque where it shows and clear (0) at its key pixels.
  const QRect in = (wanted & presented_.rect()).translated(-wanted.topLeft()) & image->rect();
  const auto thumbStride = static_cast<std::ptrdiff_t>(image->bytesPerLine()) / 4;
  const std::uint32_t* pic = reinterpret_cast<const std::uint32_t*>(image->constBits()) +
                             in.top() * thumbStride + in.left();
  auto* to = reinterpret_cast<std::uint32_t*>(presented_.bits()) +
             (wanted.top() + in.top()) * stride + (wanted.left() + in.left());
  for (int y = in.top(); y <= in.bottom(); ++y, to += stride, pic += thumbStride) {
    std::uint32_t* __restrict line = to;
    const std::uint32_t* __restrict source = pic;
    for (int x = 0; x < in.width(); ++x) line[x] = source[x] != 0 ? source[x] : line[x];
  }
}

// Each control pixel as factor x factor device pixels, the thumb at its own pixel; the logical
// pixels beyond the control's (a length that holds no whole number of them) show the parent.
void TavrinWidget::PaintEnlarged(const QRegion& asked) {
  const QtScale k = QtScale::Of(*this);
  const host::Surface& s = site_->UserSurface();
  QPainter painter(this);
  painter.setClipRegion(asked);
  k.PaintInDevicePixels(painter);
  if (s.Transparent()) {
    // The key pixels clear: the parent painted beneath shows through them.
    const host::Picture& mask = s.MaskPicture();
    const host::PixelBuffer& keys = mask.IsNone() ? s.Pixels() : *mask.Buffer();
    QImage shown = presented_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < shown.height() && y < keys.height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
      for (int x = 0; x < shown.width() && x < keys.width; ++x) {
        if (keys.At(x, y) == s.MaskColor()) line[x] = 0;
      }
    }
    k.Draw(painter, QPoint(), shown);
  } else {
    k.Draw(painter, QPoint(), presented_);
  }
  QtChildSite* thumb = site_->Thumb();
  if (thumb == nullptr || !Thumb()->isVisible()) return;
  const QImage& image = thumb->Widget()->Image();
  if (!image.isNull()) k.Draw(painter, thumb->Widget()->at, image);
}

// A drag step repaints two small pieces, for which a painter costs more than their pixels: where
// the window's backing store is a 32-bit image at one device pixel per pixel, they are copied
// into it, within the clip the repaint gives this widget. False where a painter must do it.
bool TavrinWidget::PaintIntoStore(const QRegion& asked) {
  QPoint offset;  // this widget's origin is at -offset in the store
  QImage* direct = DirectImage(redirected(&offset));
  if (direct == nullptr) return false;
  QImage& store = *direct;
  const QPaintEngine* engine = store.paintEngine();
  if (engine == nullptr) return false;
  // render() paints through the painter it was given (its own on the target image, for
  // render(&image)): copied only where that painter adds nothing to the pixels, no transform,
  // clip, opacity or blending. Its system clip is then the region asked for.
  const QPainter* shared = sharedPainter();
  if (shared != nullptr &&
      (shared->device() != &store || shared->deviceTransform().type() != QTransform::TxNone ||
       shared->hasClipping() || shared->opacity() != 1.0 ||
       shared->compositionMode() != QPainter::CompositionMode_SourceOver)) {
    return false;
  }
  const auto storeStride = static_cast<std::ptrdiff_t>(store.bytesPerLine()) / 4;
  const auto fromStride = static_cast<std::ptrdiff_t>(presented_.bytesPerLine()) / 4;
  auto* toBits = reinterpret_cast<std::uint32_t*>(store.bits());
  const auto* fromBits = reinterpret_cast<const std::uint32_t*>(presented_.constBits());
  const auto copy = [&](const QRect& r) {
    const auto bytes = static_cast<std::size_t>(r.width()) * 4;
    std::uint32_t* to = toBits + static_cast<std::ptrdiff_t>(r.top() - offset.y()) * storeStride +
                        (r.left() - offset.x());
    const std::uint32_t* from =
        fromBits + static_cast<std::ptrdiff_t>(r.top()) * fromStride + r.left();
    if (storeStride == fromStride && r.width() == fromStride) {
      // Whole rows of the same length follow one another in both.
      std::memcpy(to, from, bytes * static_cast<std::size_t>(r.height()));
      return;
    }
    for (int y = r.top(); y <= r.bottom(); ++y, to += storeStride, from += fromStride) {
      std::memcpy(to, from, bytes);
    }
  };
  // In the widget's coordinates: asked, within the system clip, the mask and the pixels there
  // are. A drag step asks for one rectangle within a plain clip, for which no region is built.
  const QRect within = presented_.rect() & store.rect().translated(offset);
  const QRegion clip = shared != nullptr ? QRegion() : engine->systemClip();
  if (asked.rectCount() == 1 && clip.rectCount() <= 1 && mask().isEmpty()) {
    QRect r = asked.boundingRect() & within;
    if (!clip.isEmpty()) r &= clip.boundingRect().translated(offset);
    if (!r.isEmpty()) copy(r);
    return true;
  }
  QRegion region = asked & within;
  if (!clip.isEmpty()) region &= clip.translated(offset);
  if (!mask().isEmpty()) region &= mask();
  for (const QRect& r : region) copy(r);
  return true;
}

void TavrinWidget::resizeEvent(QResizeEvent*) {
  const QtScale k = QtScale::Of(*this);
  hostkit::PixelSize size{k.Pixels(width()), k.Pixels(height())};
  // A squeezing layout gets a clipped control, never one too short to draw.
  if (ManagedByLayout()) {
    size = hostkit::LaidOutSize(size, slider_->Orientation() == movarix::cHorizontal
                                          ? movarix::cHorizontal
                                          : movarix::cVertical);
  }
  site_->WidgetResized(size.width, size.height);
}

Single TavrinWidget::ControlAt(double logical) const {
  return static_cast<Single>(QtScale::Of(*this).ControlAt(logical));
}

void TavrinWidget::mousePressEvent(QMouseEvent* e) {
  const InputScope input;
  site_->Grab().Start();
  site_->Input().Press(PointerOf(e, ControlAt(e->position().x()), ControlAt(e->position().y())));
}

void TavrinWidget::mouseMoveEvent(QMouseEvent* e) {
  const InputScope input;
  site_->Input().Move(PointerOf(e, ControlAt(e->position().x()), ControlAt(e->position().y())));
}

void TavrinWidget::mouseReleaseEvent(QMouseEvent* e) {
  const InputScope input;
  site_->Input().Release(PointerOf(e, ControlAt(e->position().x()), ControlAt(e->position().y())));
}

void TavrinWidget::keyPressEvent(QKeyEvent* e) {
  const InputScope input;
  Integer code = VirtualKey(e->key()), shift = ShiftMask(e->modifiers());
  keyDown_ = 0;
  slider_->UserControl_KeyDown(code, shift);
  if (qtInput_) QtKey(keyDown_);
}

void TavrinWidget::keyReleaseEvent(QKeyEvent* e) {
  const InputScope input;
  if (e->isAutoRepeat()) return;  // a held key repeats its key-down only
  Integer code = VirtualKey(e->key()), shift = ShiftMask(e->modifiers());
  slider_->UserControl_KeyUp(code, shift);
}

void TavrinWidget::focusInEvent(QFocusEvent*) {
  const InputScope input;
  site_->Input().FocusIn();
}

void TavrinWidget::focusOutEvent(QFocusEvent*) {
  const InputScope input;
  site_->Input().FocusOut();
}

namespace {
std::shared_ptr<host::DataObject> DataOf(const QMimeData* mime) {
  auto data = std::make_shared<host::DataObject>();
  if (mime == nullptr) return data;
  if (mime->hasText()) data->SetData(host::kFormatText, mime->text().toStdString());
  if (mime->hasUrls()) {
    std::string files;
    for (const QUrl& url : mime->urls()) files += url.toLocalFile().toStdString() + "\n";
    data->SetData(host::kFormatFiles, files);
  }
  return data;
}
Long EffectOf(Qt::DropActions actions) {
  return ((actions & Qt::CopyAction) ? host::kDropEffectCopy : 0) |
         ((actions & Qt::MoveAction) ? host::kDropEffectMove : 0);
}
Qt::DropAction ActionOf(Long effect) {
  if (effect & host::kDropEffectMove) return Qt::MoveAction;
  if (effect & host::kDropEffectCopy) return Qt::CopyAction;
  return Qt::IgnoreAction;
}
}  // namespace

void TavrinWidget::dragEnterEvent(QDragEnterEvent* e) {
  if (site_->DropMode() != 0) e->acceptProposedAction();
}

void TavrinWidget::dragMoveEvent(QDragMoveEvent* e) {
  const InputScope input;
  if (site_->DropMode() == 0) return e->ignore();
  std::shared_ptr<AutomationObject> dropped = DataOf(e->mimeData());
  Long effect = EffectOf(e->possibleActions());
  Integer button = ButtonMask(e->buttons()), shift = ShiftMask(e->modifiers()), state = 2;
  Single x = ControlAt(e->position().x()), y = ControlAt(e->position().y());
  slider_->UserControl_OLEDragOver(dropped, effect, button, shift, x, y, state);
  if (effect == host::kDropEffectNone) {
    e->ignore();
  } else {
    e->setDropAction(ActionOf(effect));
    e->accept();
  }
}

void TavrinWidget::dropEvent(QDropEvent* e) {
  const InputScope input;
  if (site_->DropMode() == 0) return e->ignore();
  std::shared_ptr<AutomationObject> dropped = DataOf(e->mimeData());
  Long effect = EffectOf(e->possibleActions());
  Integer button = ButtonMask(e->buttons()), shift = ShiftMask(e->modifiers());
  Single x = ControlAt(e->position().x()), y = ControlAt(e->position().y());
  slider_->UserControl_OLEDragDrop(dropped, effect, button, shift, x, y);
  if (effect == host::kDropEffectNone) {
    e->ignore();
  } else {
    e->setDropAction(ActionOf(effect));
    e->accept();
  }
}

namespace {
// Each event of the control as the widget's signal of the same name and arguments.
struct SignalRow {
  control::Event event;
  void (*raise)(const hostkit::EventRecord&, TavrinWidget&);
};
template <control::Event E, auto Member>
constexpr SignalRow Signal() {
  return {E,
          [](const hostkit::EventRecord& r, TavrinWidget& w) { hostkit::Emit<E>(r, w, Member); }};
}
using control::Event;
using W = TavrinWidget;
constexpr std::array kSignals = {
    Signal<Event::Click, &W::Click>(),
    Signal<Event::MouseUp, &W::MouseUp>(),
    Signal<Event::MouseMove, &W::MouseMove>(),
    Signal<Event::MouseDown, &W::MouseDown>(),
    Signal<Event::ValueChanged, &W::ValueChanged>(),
    Signal<Event::OLECompleteDrag, &W::OLECompleteDrag>(),
    Signal<Event::OLEDragDrop, &W::OLEDragDrop>(),
    Signal<Event::OLEDragOver, &W::OLEDragOver>(),
    Signal<Event::OLEGiveFeedback, &W::OLEGiveFeedback>(),
    Signal<Event::OLESetData, &W::OLESetData>(),
    Signal<Event::OLEStartDrag, &W::OLEStartDrag>(),
    Signal<Event::KeyDown, &W::KeyDown>(),
    Signal<Event::KeyUp, &W::KeyUp>(),
};
static_assert(hostkit::OneRowPerEvent(kSignals));
}  // namespace

void TavrinWidget::Dispatch(long id, std::span<Variant> args) {
  const hostkit::EventRecord record(static_cast<host::DispId>(id), args);
  const SignalRow* row = hostkit::RowOf(kSignals, record.Event());
  if (row == nullptr) return;
  row->raise(record, *this);
  // The key code as the application left it, for the Qt conventions.
  if (record.Event() == Event::KeyDown) keyDown_ = record.Read<short>(0);
}

// Properties: each goes through the getter and setter of the control's property table.

namespace {
template <typename T>
T FromVariant(const Variant& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v.ToBooleanValue() != 0;
  } else {
    return static_cast<T>(v.ToLongValue());
  }
}
template <typename T>
Variant ToVariant(T v) {
  if constexpr (std::is_same_v<T, bool>) {
    return Variant::FromBoolean(ToBoolean(v));
  } else {
    return Variant::FromLong(static_cast<Long>(v));
  }
}
}  // namespace

Variant TavrinWidget::ReadProperty(const control::PropertyDescriptor& property) const {
  Make();
  return property.get(*slider_);
}

void TavrinWidget::WriteProperty(const control::PropertyDescriptor& property,
                                 const Variant& value) {
  Make();
  const hostkit::PresentScope present(*this);
  property.set(*slider_, value);
}

// The table's entry for a property named in this file, found at compile time.
#define MOVARIX_DESCRIPTOR(Name)                                                            \
  []() -> const control::PropertyDescriptor& {                                              \
    constexpr std::size_t i = control::PropertyIndex(#Name);                                \
    static_assert(i < control::kTavrinProperties.size() &&                                  \
                      control::kTavrinProperties[i].kind != control::PropertyKind::kObject, \
                  "a property with a setter");                                              \
    return control::kTavrinProperties[i];                                                   \
  }()
#define MOVARIX_QT_PROPERTY(Type, Name)                               \
  Type TavrinWidget::Name() const {                                   \
    return FromVariant<Type>(ReadProperty(MOVARIX_DESCRIPTOR(Name))); \
  }                                                                   \
  void TavrinWidget::Set##Name(Type v) { WriteProperty(MOVARIX_DESCRIPTOR(Name), ToVariant(v)); }

MOVARIX_QT_PROPERTY(bool, Enabled)
MOVARIX_QT_PROPERTY(int, LargeChange)
MOVARIX_QT_PROPERTY(int, SmallChange)
MOVARIX_QT_PROPERTY(int, Min)
MOVARIX_QT_PROPERTY(int, Max)
MOVARIX_QT_PROPERTY(TavrinWidget::cOrientation, Orientation)
MOVARIX_QT_PROPERTY(int, TickFrequency)
MOVARIX_QT_PROPERTY(TavrinWidget::cTickStyle, TickStyle)
MOVARIX_QT_PROPERTY(int, Value)
MOVARIX_QT_PROPERTY(int, BackColor)
MOVARIX_QT_PROPERTY(TavrinWidget::cColorStyle, ColorStyle)
MOVARIX_QT_PROPERTY(bool, ShowToolTip)
MOVARIX_QT_PROPERTY(bool, ShowFocusRect)
MOVARIX_QT_PROPERTY(TavrinWidget::cTextPosition, TextPosition)
MOVARIX_QT_PROPERTY(bool, SelectRange)
MOVARIX_QT_PROPERTY(int, SelStart)
MOVARIX_QT_PROPERTY(int, SelLength)
MOVARIX_QT_PROPERTY(TavrinWidget::cRaiseValueChanged, RaiseValueChanged)
MOVARIX_QT_PROPERTY(TavrinWidget::cBackStyle, BackStyle)

int TavrinWidget::OLEDropMode() const {
  return FromVariant<int>(ReadProperty(MOVARIX_DESCRIPTOR(OLEDropMode)));
}
// An int beyond the Integer range is cut to it.
void TavrinWidget::SetOLEDropMode(int v) {
  WriteProperty(MOVARIX_DESCRIPTOR(OLEDropMode),
                Variant::FromInteger(static_cast<Integer>(std::clamp(v, -32768, 32767))));
}

#undef MOVARIX_QT_PROPERTY
#undef MOVARIX_DESCRIPTOR

// Whether the widget's handling of an event reaches the control. The events a widget gets before
// anyone uses it (its parent, its attributes, its properties of Qt) do not, so they leave it
// unmade; any other, its first show included, makes it first.
bool TavrinWidget::NeedsControl(QEvent::Type type) {
  switch (type) {
    case QEvent::ParentAboutToChange:
    case QEvent::ParentChange:
    case QEvent::MouseTrackingChange:
    case QEvent::DynamicPropertyChange:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ChildPolished:
    case QEvent::ToolTipChange:
    case QEvent::StatusTip:
    case QEvent::DeferredDelete:
    case QEvent::ZOrderChange:
    case QEvent::FocusAboutToChange:
    case QEvent::CursorChange:
    case QEvent::ContentsRectChange:
    case QEvent::LayoutRequest: return false;
    default: return true;
  }
}

// Every entry from Qt goes through here: what the control drew on its way is presented as it
// returns, so no entry point can leave stale pixels on the screen.
bool TavrinWidget::event(QEvent* e) {
  if (site_ == nullptr && NeedsControl(e->type())) Make();
  // The first show (from its polish on) and any paint before it (render() or grab() of a hidden
  // widget) show the pixels: the held drawing ends before Qt handles them.
  if (drawingHeld_ &&
      (e->type() == QEvent::Polish || e->type() == QEvent::Show || e->type() == QEvent::Paint)) {
    ResumeHeldDrawing();
  }
  const hostkit::PresentScope present(*this);
  const bool handled = QWidget::event(e);
  // The thumb's widget is made at the slider's first show, at the latest.
  if (e->type() == QEvent::Polish || e->type() == QEvent::Show) Thumb();
  if (e->type() == QEvent::Move || e->type() == QEvent::Show || e->type() == QEvent::Hide) {
    QtChildSite* thumb = site_ != nullptr ? site_->Thumb() : nullptr;
    if (thumb != nullptr && thumb->Widget() != nullptr) thumb->Screen().Follow();
  }
  return handled;
}

}  // namespace movarix::qt
