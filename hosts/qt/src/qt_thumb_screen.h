// Where the thumb's pixels are shown. The thumb's widget takes its input wherever they are shown
// (its mask is its visible pixels, so the slider takes the pointer on the key pixels).
//
// Everywhere the slider paints the thumb's picture in its own paint event, so that a move of the
// thumb repaints that piece of the slider. On X11 at a device pixel ratio of 1 the X server
// paints it instead, from the background pixmap of a window of the library's own: a drag step
// is one-way requests that move that window, and the slider, whose pixels stay the same during
// a drag, is not repainted. While the thumb is pressed over an opaque slider that nothing covers,
// that window moves within another of the library's own that shows the slider's pixels, so that
// the server repaints what the thumb leaves from that window's background rather than asking
// Qt to.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <memory>

class QWidget;

namespace movarix::qt {

class ThumbScreen {
 public:
  virtual ~ThumbScreen() = default;
  // True when the slider paints the thumb's picture (ThumbWidget::Image) in its paint event.
  virtual bool PaintedBySlider() const = 0;
  // A new picture (its key pixels clear) and its visible pixels, in the thumb's coordinates.
  virtual void SetPicture(const QImage& image, const QRegion& visible) = 0;
  // The thumb moved from `before` to where its widget is now (the slider's coordinates).
  virtual void Moved(const QRect& before) = 0;
  // The slider or the thumb was shown, hidden or moved in its window.
  virtual void Follow() {}
  // The slider painted on the screen: `pixels` (its drawing pass `version`) where it is opaque
  // everywhere and shows one pixel per pixel, else a null image.
  virtual void SliderShown(const QImage& pixels, std::uint64_t version) {
    (void)pixels;
    (void)version;
  }
  // A press on the thumb began (a drag may follow) or ended.
  virtual void Pressed(bool down) { (void)down; }
};

// The screen for the thumb widget `thumb`, a child of `slider`: the X11 window where that works,
// else the slider's paint event. Nothing is asked of the window system until the thumb shows.
std::unique_ptr<ThumbScreen> CreateThumbScreen(QWidget& slider, QWidget& thumb);
// nullptr where the library is built without the X11 window.
std::unique_ptr<ThumbScreen> CreateX11ThumbScreen(QWidget& slider, QWidget& thumb);
// True when Qt runs on an X server on which the X11 window works.
bool X11ThumbScreenWorks();

}  // namespace movarix::qt
