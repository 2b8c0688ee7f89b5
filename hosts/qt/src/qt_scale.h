// The control's pixels on a Qt screen of any device pixel ratio: each becomes a square of a whole
// number of device pixels (hostkit::EnlargementFactor), never blended, and lengths and positions
// pass between the control's pixels and Qt's logical pixels. At ratios of 1, 2 and 3 a control
// pixel is a logical pixel and nothing converts.
#pragma once

#include <QGuiApplication>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QTransform>
#include <QWidget>
#include <cmath>

#include "movarix/hostkit/enlargement.h"
#include "movarix/qt/qt_platform.h"

namespace movarix::qt {

struct QtScale {
  double ratio = 1.0;  // device pixels per logical pixel
  int factor = 1;      // device pixels per control pixel, across and down

  static QtScale Of(double ratio) { return {ratio, hostkit::EnlargementFactor(ratio)}; }
  // A widget's. Where no screen has a ratio above 1 every widget's is 1, known without Qt's
  // look-up of the widget's screen (which a widget whose window has no native window yet, as
  // while it is being made, repeats at each call).
  static QtScale Of(const QWidget& widget) {
    return Of(qGuiApp->devicePixelRatio() == 1.0 ? 1.0 : widget.devicePixelRatioF());
  }
  // The primary screen's: the platform's screen pixels (window rectangles, the cursor, the
  // tooltip's place) are control pixels on it.
  static QtScale OfScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return Of(screen != nullptr ? screen->devicePixelRatio() : 1.0);
  }
  bool OneToOne() const { return ratio == factor; }
  // The logical length that holds `pixels` control pixels (rounded up to a whole one).
  int Logical(int pixels) const {
    return OneToOne() ? pixels
                      : static_cast<int>(std::ceil(hostkit::LogicalLength(pixels, ratio) - 1e-9));
  }
  // The logical position nearest a control pixel's position.
  int LogicalAt(double pixels) const {
    return OneToOne() ? static_cast<int>(pixels)
                      : static_cast<int>(std::lround(pixels * factor / ratio));
  }
  // The control pixels a logical length holds whole.
  int Pixels(int logical) const {
    return OneToOne() ? logical : static_cast<int>(std::floor(logical * ratio / factor + 1e-9));
  }
  // A logical coordinate (of a pointer) in control pixels.
  double ControlAt(double logical) const { return OneToOne() ? logical : logical * ratio / factor; }
  // A logical position on the screen in screen pixels, and back.
  int ToScreen(double logical) const {
    return static_cast<int>(std::lround(OneToOne() ? logical : logical * ratio / factor));
  }
  int FromScreen(int pixels) const { return LogicalAt(pixels); }
  // A region of control pixels as the logical pixels that cover it.
  QRegion LogicalRegion(const QRegion& pixels) const {
    if (OneToOne()) return pixels;
    const double k = static_cast<double>(factor) / ratio;
    QRegion out;
    for (const QRect& r : pixels) {
      const int x0 = static_cast<int>(std::floor(r.x() * k)),
                y0 = static_cast<int>(std::floor(r.y() * k));
      const int x1 = static_cast<int>(std::ceil((r.x() + r.width()) * k)),
                y1 = static_cast<int>(std::ceil((r.y() + r.height()) * k));
      out += QRect(x0, y0, x1 - x0, y1 - y0);
    }
    return out;
  }
  // Makes `painter` draw in device pixels, where a control pixel is factor x factor of them.
  void PaintInDevicePixels(QPainter& painter) const {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
  }
  // `image` (control pixels) at control pixel `at`, in a painter set up as above.
  void Draw(QPainter& painter, QPoint at, const QImage& image) const {
    painter.drawImage(
        QRect(at.x() * factor, at.y() * factor, image.width() * factor, image.height() * factor),
        image);
  }
};

// Notes the pointer's global position (logical) in screen pixels, for GetCursorPos.
inline void NotePointerAt(const QPointF& global) {
  const QtScale k = QtScale::OfScreen();
  NotePointer(k.ToScreen(global.x()), k.ToScreen(global.y()));
}

}  // namespace movarix::qt
