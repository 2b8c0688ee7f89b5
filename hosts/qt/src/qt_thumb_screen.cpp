#include "qt_thumb_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "qt_scale.h"

namespace movarix::qt {

namespace {

// The slider paints the thumb: a move repaints one rectangle from where the thumb was to where
// it is, so that the window system gets one piece of the window a step rather than two. The
// piece is painted and shown at once, as the tooltip is, rather than at the event loop's next
// round; a transparent slider, whose mask follows the thumb, repaints there instead.
class SliderThumbScreen final : public ThumbScreen {
 public:
  SliderThumbScreen(QWidget& slider, QWidget& thumb) : slider_(slider), thumb_(thumb) {}
  bool PaintedBySlider() const override { return true; }
  void SetPicture(const QImage&, const QRegion&) override {
    slider_.update(Shown(thumb_.geometry()));
  }
  void Moved(const QRect& before) override {
    const QRect piece = Shown(before.united(thumb_.geometry()));
    if (slider_.mask().isEmpty()) {
      slider_.repaint(piece);
    } else {
      slider_.update(piece);
    }
  }

  // Where a control pixel is not a whole logical pixel the thumb's widget stands at the logical
  // pixel nearest its picture, which may reach a logical pixel beyond it on each side.
  QRect Shown(const QRect& r) const {
    const double ratio = QtScale::Of(slider_).ratio;  // no look-up of the screen at a ratio of 1
    if (ratio == std::floor(ratio) && ratio <= 3) return r;
    return r.adjusted(-1, -1, 1, 1);
  }
  QWidget& slider_;
  QWidget& thumb_;
};

}  // namespace

#ifndef MOVARIX_QT_X11_SHAPE
std::unique_ptr<ThumbScreen> CreateX11ThumbScreen(QWidget&, QWidget&) { return nullptr; }
bool X11ThumbScreenWorks() { return false; }
#endif

std::unique_ptr<ThumbScreen> CreateThumbScreen(QWidget& slider, QWidget& thumb) {
  // The X11 window shows one thumb pixel as one screen pixel.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Qt neither paints the thumb's widget nor repaints the slider where it moves: its screen does.
  thumb.setAttribute(Qt::WA_DontShowOnScreen);
  if (screen != nullptr && screen->devicePixelRatio() == 1.0 && X11ThumbScreenWorks()) {
    if (std::unique_ptr<ThumbScreen> x11 = CreateX11ThumbScreen(slider, thumb)) return x11;
  }
  return std::make_unique<SliderThumbScreen>(slider, thumb);
}

}  // namespace movarix::qt
