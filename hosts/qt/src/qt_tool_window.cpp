#include "qt_tool_window.h"

#include <QBackingStore>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "movarix/text/tooltip_font.h"
#include "qt_scale.h"
#include "surface_image.h"

namespace movarix::qt {

namespace {

// A frameless top-most tool window that keeps its pixels in a backing store of its own. A new
// picture is written into the store and flushed at once; a move only moves the window, and an
// expose only flushes the pixels the store already holds.
class ToolWindow final : public QWindow {
 public:
  ToolWindow() : store_(this) {
    setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
             Qt::WindowDoesNotAcceptFocus);
    setProperty("_q_showWithoutActivating", true);
  }

  // The window's size is kept here as asked: the platform may report it back only later.
  void Place(const QRect& geometry) {
    if (geometry.size() == size_) {
      setPosition(geometry.topLeft());
    } else {
      size_ = geometry.size();
      setGeometry(geometry);
    }
  }

  void Present(const host::PixelBuffer& pixels) {
    pixels_ = pixels;
    painted_ = false;
    if (isExposed()) Paint();
  }

 protected:
  void exposeEvent(QExposeEvent*) override {
    if (!isExposed()) return;
    if (painted_ && store_.size() == size_) {
      store_.flush(all_);
    } else {
      Paint();
    }
  }

 private:
  void Paint() {
    if (size_.isEmpty()) return;
    if (store_.size() != size_) store_.resize(size_);
    if (all_.boundingRect().size() != size_) all_ = QRegion(QRect(QPoint(), size_));
    store_.beginPaint(all_);
    QPaintDevice* device = store_.paintDevice();
    if (QImage* image = DirectImage(device)) {
      WriteOpaque(*image);
    } else {
      QPainter painter(device);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.fillRect(QRect(QPoint(), size_), Qt::black);
      const QtScale k = QtScale::Of(devicePixelRatio());
      if (k.OneToOne()) {
        PaintImage(painter, OpaqueImageOf(pixels_));
      } else {
        k.PaintInDevicePixels(painter);
        k.Draw(painter, QPoint(), OpaqueImageOf(pixels_));
      }
    }
    store_.endPaint();
    store_.flush(all_);
    painted_ = true;
  }

  // The 0x00BBGGRR words as opaque 0xFFRRGGBB, black where the window is larger than them.
  void WriteOpaque(QImage& image) const {
    const int w = image.width(), h = image.height();
    const int fromWidth = pixels_.width, fromHeight = pixels_.height;
    const int n = std::min(w, fromWidth);
    const std::size_t stride = static_cast<std::size_t>(image.bytesPerLine()) / 4;
    auto* to = reinterpret_cast<std::uint32_t*>(image.bits());
    const std::uint32_t* from = pixels_.pixels.data();
    for (int y = 0; y < h; ++y, to += stride) {
      int x = 0;
      if (y < fromHeight) {
        SwapToOpaque(from + static_cast<std::size_t>(y) * static_cast<std::size_t>(fromWidth), to,
                     n);
        x = n;
      }
      for (; x < w; ++x) to[x] = 0xFF000000u;
    }
  }

  static void SwapToOpaque(const std::uint32_t* __restrict from, std::uint32_t* __restrict to,
                           int n) {
    for (int x = 0; x < n; ++x) {
      const std::uint32_t c = from[x];
      to[x] = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
  }

  QBackingStore store_;
  QSize size_;
  QRegion all_;  // the whole window
  host::PixelBuffer pixels_;
  bool painted_ = false;  // the store holds pixels_ at the window's size
};

class WindowToolScreen final : public ToolScreen {
 public:
  // Screen pixels are the control's: on a screen that enlarges them by a factor of its own the
  // window is as many logical pixels as hold them.
  void SetGeometry(const QRect& geometry) override {
    const QtScale k = QtScale::OfScreen();
    window_.Place(QRect(k.FromScreen(geometry.x()), k.FromScreen(geometry.y()),
                        k.Logical(geometry.width()), k.Logical(geometry.height())));
  }
  void Show(const host::PixelBuffer& pixels) override { window_.Present(pixels); }
  void SetVisible(bool visible) override { window_.setVisible(visible); }

 private:
  ToolWindow window_;
};

}  // namespace

std::unique_ptr<ToolScreen> CreateWindowToolScreen() {
  return std::make_unique<WindowToolScreen>();
}

#ifndef MOVARIX_QT_X11
std::unique_ptr<ToolScreen> CreateX11ToolScreen() { return nullptr; }
#endif

namespace {
std::unique_ptr<ToolScreen> CreateToolScreen() {
  // The X11 window shows one surface pixel as one screen pixel.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr && screen->devicePixelRatio() == 1.0) {
    if (std::unique_ptr<ToolScreen> x11 = CreateX11ToolScreen()) return x11;
  }
  return CreateWindowToolScreen();
}
}  // namespace

QtToolWindow::QtToolWindow() : screen_(CreateToolScreen()), handle_(RegisterWindow(this)) {}

QtToolWindow::~QtToolWindow() { UnregisterWindow(handle_); }

void QtToolWindow::WindowResized(Long width, Long height) {
  const QSize size(width, height);
  if (size == geometry_.size()) return;
  geometry_.setSize(size);
  geometryPending_ = true;
  Changed();
}

// Placing the window is the last step of showing a new value.
void QtToolWindow::Move(int x, int y) {
  if (geometry_.topLeft() != QPoint(x, y)) {
    geometry_.moveTo(x, y);
    geometryPending_ = true;
  }
  Apply();
  screen_->Flush();
}

void QtToolWindow::SetVisible(bool visible) {
  if (visible) Apply();
  visible_ = visible;
  screen_->SetVisible(visible);
}

// A drag step that keeps the value draws the same text again; the screen is given the pixels
// only when they differ from the ones it shows.
void QtToolWindow::Changed() {
  const host::PixelBuffer& b = GetSurface().Pixels();
  if (b.width == shown_.width && b.height == shown_.height && b.pixels == shown_.pixels) return;
  shown_ = b;
  pixelsPending_ = true;
}

void QtToolWindow::Apply() {
  if (geometryPending_) screen_->SetGeometry(geometry_);
  if (pixelsPending_) screen_->Show(shown_);
  geometryPending_ = pixelsPending_ = false;
}

// Text is measured and drawn from the tooltip's font, whose glyphs are the same on every host.
Single QtToolWindow::TextWidth(std::string_view text) {
  return static_cast<Single>(text::WindowFont().TextWidth(text));
}

Single QtToolWindow::TextHeight(std::string_view) {
  return static_cast<Single>(text::WindowFont().TextHeight());
}

void QtToolWindow::PrintAt(std::string_view text, Long x, Long y, OleColor color) {
  text::WindowFont().Draw(GetSurface(), text, x, y, color);
  Changed();
}

}  // namespace movarix::qt
