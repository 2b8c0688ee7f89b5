#include "tool_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "surface_image.h"

namespace movarix::qt {

namespace {

class ToolWidget final : public QWidget {
 public:
  ToolWidget()
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }
  QImage image;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintImage(painter, image);
  }
};

class WidgetToolScreen final : public ToolScreen {
 public:
  void SetGeometry(const QRect& geometry) override { widget_.setGeometry(geometry); }
  void Show(const host::PixelBuffer& pixels) override {
    widget_.image = ImageOf(pixels).convertToFormat(QImage::Format_RGB32);  // as Qt paints
    widget_.update();
  }
  void SetVisible(bool visible) override { widget_.setVisible(visible); }

 private:
  ToolWidget widget_;
};

}  // namespace

std::unique_ptr<ToolScreen> CreateWidgetToolScreen() {
  return std::make_unique<WidgetToolScreen>();
}

#ifndef MOVARIX_QT_X11
std::unique_ptr<ToolScreen> CreateX11ToolScreen() {
  return nullptr;
}
#endif

namespace {
std::unique_ptr<ToolScreen> CreateToolScreen() {
  // The X11 window shows one surface pixel as one screen pixel.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr && screen->devicePixelRatio() == 1.0) {
    if (std::unique_ptr<ToolScreen> x11 = CreateX11ToolScreen()) return x11;
  }
  return CreateWidgetToolScreen();
}
}  // namespace

QtToolWindow::QtToolWindow()
    : screen_(CreateToolScreen()), handle_(RegisterWindow(this)), font_(QApplication::font()) {}

QtToolWindow::~QtToolWindow() {
  UnregisterWindow(handle_);
}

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
  const host::PixelBuffer& b = surface_.Pixels();
  if (b.width == shown_.width && b.height == shown_.height && b.pixels == shown_.pixels) return;
  shown_ = b;
  pixelsPending_ = true;
}

void QtToolWindow::Apply() {
  if (geometryPending_) screen_->SetGeometry(geometry_);
  if (pixelsPending_) screen_->Show(shown_);
  geometryPending_ = pixelsPending_ = false;
}

QtToolWindow::Glyph& QtToolWindow::GlyphFor(unsigned char ch) {
  Glyph& g = glyphs_[ch];
  if (g.ready) return g;
  const QFontMetrics metrics(font_);
  lineHeight_ = metrics.height();
  const QChar c = QChar::fromLatin1(static_cast<char>(ch));
  g.advance = metrics.horizontalAdvance(c);
  g.width = std::max(1, g.advance);
  g.height = std::max(1, lineHeight_);
  QImage image(g.width, g.height, QImage::Format_Grayscale8);
  image.fill(0);
  QPainter p(&image);
  p.setFont(font_);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, g.width, g.height), Qt::AlignLeft | Qt::AlignTop, c);
  p.end();
  g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
  for (int row = 0; row < g.height; ++row) {
    std::copy_n(image.constScanLine(row), g.width,
                g.coverage.begin() + static_cast<std::ptrdiff_t>(row) * g.width);
  }
  g.ready = true;
  return g;
}

// Text is measured and drawn character by character from the same glyphs, so that the width
// measured is the width drawn.
Single QtToolWindow::TextWidth(std::string_view text) {
  int width = 0;
  for (char c : text) width += GlyphFor(static_cast<unsigned char>(c)).advance;
  return static_cast<Single>(width);
}

Single QtToolWindow::TextHeight(std::string_view) {
  GlyphFor(' ');
  return static_cast<Single>(lineHeight_);
}

void QtToolWindow::Print(std::string_view text, Single x, Single y, OleColor color) {
  Long pen = DoubleToLong(static_cast<double>(x));
  const Long top = DoubleToLong(static_cast<double>(y));
  for (char c : text) {
    const Glyph& g = GlyphFor(static_cast<unsigned char>(c));
    surface_.DrawCoverage(pen, top, g.width, g.height, g.coverage.data(), color);
    pen += g.advance;
  }
  Changed();
}

}  // namespace movarix::qt
