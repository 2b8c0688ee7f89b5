// The thumb's pixels as an X11 window of the library's own on Qt's connection: a child of the
// slider's native window (its own or its nearest native ancestor's, usually the top-level
// window), painted by the server from its background pixmap, shaped to the thumb's visible
// pixels and clipped to the slider and its ancestors. Its input shape is empty, so the pointer
// goes through it to Qt's window, which hands it to the thumb's widget by that widget's mask.
//
// While the thumb is pressed (a drag) over an opaque slider that shows one pixel per pixel and
// that no widget covers, the thumb's window is a child of a second window of the library's own,
// the band: the size of the slider's pixels, at the slider's place, painted by the server from a
// pixmap of the same pixels the slider paints (taken at the first paint after the press and
// after each drawing pass), and clipped to the slider and its ancestors. What a moved thumb
// leaves is then repainted by the server from the band's background, with no expose for Qt to
// answer. Otherwise (a transparent slider, whose parent shows through it, or a widget above the
// slider, which the band would hide) the thumb's window is a child of Qt's and clipped itself.
//
// The windows follow the thumb's widget: at every move of the thumb, at a new picture, and when
// the slider tells of a show, hide, move or repaint (a moved ancestor repaints the slider). Their
// requests are sent with the connection's next flush, at the latest at the event loop's next
// round.
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QWidget>
#include <vector>

#include "qt_thumb_screen.h"
#include "x11_screen.h"

namespace movarix::qt {

namespace {

class X11ThumbScreen final : public ThumbScreen {
 public:
  X11ThumbScreen(QWidget& slider, QWidget& thumb) : slider_(slider), thumb_(thumb) {}
  ~X11ThumbScreen() override { Destroy(); }

  bool PaintedBySlider() const override { return false; }
  void SetPicture(const QImage& image, const QRegion& visible) override {
    image_ = image;
    visible_ = visible;
    pictureChanged_ = true;
    Follow();
  }
  void Moved(const QRect&) override { Follow(); }
  // The pixels are taken only while the thumb is pressed, and held only until the band has
  // them, so that the slider's own stay unshared.
  void SliderShown(const QImage& pixels, std::uint64_t version) override {
    opaque_ = !pixels.isNull();
    if (opaque_) sliderSize_ = pixels.size();
    if (!opaque_ || !pressed_) {
      pending_ = QImage();
      sliderChanged_ = true;  // taken again for the next band
      return;
    }
    if (version == sliderVersion_ && !sliderChanged_) return;
    pending_ = pixels;
    sliderVersion_ = version;
    sliderChanged_ = true;
  }

  // The band comes with the first paint of the slider after the press (which has its pixels)
  // and goes with the release.
  void Pressed(bool down) override {
    pressed_ = down;
    if (down && opaque_) {
      slider_.update();
    } else {
      Follow();
    }
  }

  void Follow() override {
    bool sent = false;
    QWidget* native = slider_.internalWinId() != 0 ? &slider_ : slider_.nativeParentWidget();
    const bool show = native != nullptr && native->internalWinId() != 0 && slider_.isVisible() &&
                      thumb_.isVisible() && !image_.isNull();
    if (!show) {
      if (mapped_) {
        xcb_unmap_window(x11_->connection, band_ != 0 ? band_ : window_);
        xcb_flush(x11_->connection);
      }
      mapped_ = false;
      return;
    }
    if (x11_ == nullptr) x11_ = QtX11Screen();
    if (x11_ == nullptr) return;
    xcb_connection_t* c = x11_->connection;
    const QPoint offset = native == &slider_ ? QPoint() : slider_.mapTo(native, QPoint());
    QRect inside = slider_.rect().translated(offset);
    const bool covered = Clip(*native, inside);
    const bool banded = opaque_ && pressed_ && !covered && (band_ != 0 || !pending_.isNull());
    // The band at the slider's pixels, the thumb in the band's coordinates (the slider's), or
    // without a band in the native window's.
    const QRect band = banded ? QRect(offset, slider_.size().boundedTo(sliderSize_)) : QRect();
    const QRect at = banded ? thumb_.geometry() : thumb_.geometry().translated(offset);
    const auto parent = static_cast<xcb_window_t>(native->internalWinId());
    if (parent != parent_ || banded != (band_ != 0)) {
      Destroy();
      Create(parent, band, at);
      sent = true;
    }
    if (banded && band != bandPlaced_) {
      Configure(band_, band);
      if (band.size() != bandPlaced_.size()) sliderChanged_ = true;
      bandPlaced_ = band;
      sent = true;
    }
    if (banded && sliderChanged_ && !pending_.isNull()) {
      PutBand();
      pending_ = QImage();
      sliderChanged_ = false;
      sent = true;
    }
    if (at != placed_) {
      Configure(window_, at);
      if (at.size() != placed_.size()) pictureChanged_ = true;
      placed_ = at;
      sent = true;
    }
    if (pictureChanged_) {
      PutBackground();
      pictureChanged_ = false;
      sent = true;
    }
    // The visible pixels inside the slider and its ancestors: the band's shape, or the thumb's.
    const QRect& clip = inside;
    if (banded) {
      const QRegion bandShape = clip.contains(band) ? QRegion(QRect(QPoint(), band.size()))
                                                    : QRegion(clip.translated(-band.topLeft()));
      if (!bandShaped_ || bandShape != bandShape_) {
        SetShape(band_, bandShape);
        bandShape_ = bandShape;
        bandShaped_ = true;
        sent = true;
      }
    }
    const QRegion shape = banded || clip.contains(at)
                              ? visible_
                              : visible_.intersected(clip.translated(-at.topLeft()));
    if (!shaped_ || shape != shape_) {
      SetShape(window_, shape);
      shape_ = shape;
      shaped_ = true;
      sent = true;
    }
    if (!mapped_) {
      xcb_map_window(c, window_);
      if (band_ != 0) xcb_map_window(c, band_);
      mapped_ = true;
      sent = true;
    }
    if (sent) ScheduleFlush();
  }

 private:
  // Where the slider shows in the native window (`inside`, narrowed to it and its ancestors),
  // and whether a widget is stacked above it or above one of its ancestors there, which the
  // band would hide.
  bool Clip(QWidget& native, QRect& inside) const {
    for (QWidget* w = slider_.parentWidget(); w != nullptr && w != &native; w = w->parentWidget()) {
      inside &= QRect(w->mapTo(&native, QPoint()), w->size());
    }
    for (QWidget* w = &slider_; w != &native && w->parentWidget() != nullptr;
         w = w->parentWidget()) {
      const QObjectList& siblings = w->parentWidget()->children();
      for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings[i]);
        if (above == nullptr || above->isWindow() || !above->isVisible()) continue;
        if (QRect(above->mapTo(&native, QPoint()), above->size()).intersects(inside)) return true;
      }
    }
    return false;
  }

  // The requests go out with the next flush on Qt's connection (a drag step's tooltip placing
  // sends them with its own), or else at the event loop's next round: one write for the step.
  void ScheduleFlush() { flush_.Ask(); }

  void Configure(xcb_window_t window, const QRect& r) {
    const std::uint32_t values[] = {
        static_cast<std::uint32_t>(r.x()), static_cast<std::uint32_t>(r.y()),
        static_cast<std::uint32_t>(r.width()), static_cast<std::uint32_t>(r.height())};
    xcb_configure_window(x11_->connection, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
  }

  // A window of the screen's own depth and visual (whatever Qt's window uses), that asks for no
  // events and takes no input.
  xcb_window_t CreateWindow(xcb_window_t parent, const QRect& at) {
    xcb_connection_t* c = x11_->connection;
    const xcb_window_t window = xcb_generate_id(c);
    // In the order of the mask bits: back pixmap, border pixel, event mask, colormap.
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, 0, x11_->screen->default_colormap};
    xcb_create_window(
        c, x11_->screen->root_depth, window, parent, static_cast<std::int16_t>(at.x()),
        static_cast<std::int16_t>(at.y()), static_cast<std::uint16_t>(at.width()),
        static_cast<std::uint16_t>(at.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        x11_->screen->root_visual,
        XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         window, 0, 0, 0, nullptr);
    return window;
  }

  // The thumb's window, in the band where there is one (mapped at once: the band shows it when
  // it is mapped itself) or else in `parent`.
  void Create(xcb_window_t parent, const QRect& band, const QRect& at) {
    xcb_connection_t* c = x11_->connection;
    parent_ = parent;
    if (!band.isNull()) {
      band_ = CreateWindow(parent, band);
      bandPlaced_ = band;
      sliderChanged_ = true;
      bandShaped_ = false;
    }
    window_ = CreateWindow(band_ != 0 ? band_ : parent, at);
    placed_ = at;
    gc_ = xcb_generate_id(c);
    xcb_create_gc(c, gc_, window_, 0, nullptr);
    pictureChanged_ = true;
    shaped_ = false;
    mapped_ = false;
  }

  void Destroy() {
    if (window_ == 0) return;
    xcb_free_gc(x11_->connection, gc_);
    xcb_destroy_window(x11_->connection, band_ != 0 ? band_ : window_);  // with its child
    xcb_flush(x11_->connection);
    window_ = band_ = 0;
    parent_ = 0;
    mapped_ = false;
  }

  // The picture's 0xAARRGGBB words are the screen's 0x00RRGGBB pixels (a 32-bit image's rows
  // follow one another).
  void PutBackground() {
    const int w = placed_.width(), h = placed_.height();
    QImage pixels = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (pixels.size() != placed_.size()) pixels = pixels.copy(0, 0, w, h);
    SetBackgroundPixels(x11_->connection, window_, gc_, x11_->screen->root_depth, w, h,
                        reinterpret_cast<const std::uint32_t*>(pixels.constBits()));
  }

  // The slider's opaque 0xFFRRGGBB words, as far as the band reaches.
  void PutBand() {
    const int w = bandPlaced_.width(), h = bandPlaced_.height();
    const QImage pixels =
        pending_.size() == bandPlaced_.size() ? pending_ : pending_.copy(0, 0, w, h);
    SetBackgroundPixels(x11_->connection, band_, gc_, x11_->screen->root_depth, w, h,
                        reinterpret_cast<const std::uint32_t*>(pixels.constBits()));
  }

  void SetShape(xcb_window_t window, const QRegion& shape) {
    std::vector<xcb_rectangle_t> rects;
    for (const QRect& r : shape) {
      rects.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                       static_cast<std::uint16_t>(r.width()),
                       static_cast<std::uint16_t>(r.height())});
    }
    xcb_shape_rectangles(x11_->connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                         static_cast<std::uint32_t>(rects.size()), rects.data());
  }

  QWidget& slider_;
  QWidget& thumb_;
  const X11Screen* x11_ = nullptr;
  xcb_window_t parent_ = 0, window_ = 0, band_ = 0;
  xcb_gcontext_t gc_ = 0;
  QRect placed_;      // in the parent window
  QRect bandPlaced_;  // in the native window
  QImage image_;
  QImage pending_;  // the slider's pixels the band has yet to take
  QSize sliderSize_;
  std::uint64_t sliderVersion_ = 0;
  bool opaque_ = false;   // the slider is opaque and shows one pixel per pixel
  bool pressed_ = false;  // the thumb is pressed
  QRegion visible_, shape_, bandShape_;
  bool pictureChanged_ = false, shaped_ = false, mapped_ = false;
  bool sliderChanged_ = false, bandShaped_ = false;
  NextRound flush_{[this] {
    if (x11_ != nullptr) xcb_flush(x11_->connection);
  }};
};

}  // namespace

std::unique_ptr<ThumbScreen> CreateX11ThumbScreen(QWidget& slider, QWidget& thumb) {
  return std::make_unique<X11ThumbScreen>(slider, thumb);
}

bool X11ThumbScreenWorks() {
  const X11Screen* x11 = QtX11Screen();
  return x11 != nullptr && x11->trueColour32 && x11->inputShape;
}

}  // namespace movarix::qt
