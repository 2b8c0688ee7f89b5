#include "tool_window.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "movarix/text/tooltip_font.h"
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

QtToolWindow::QtToolWindow() : screen_(CreateToolScreen()), handle_(RegisterWindow(this)) {}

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

// Text is measured and drawn from the tooltip's font, whose glyphs are the same on every host.
Single QtToolWindow::TextWidth(std::string_view text) {
  return static_cast<Single>(text::WindowFont().TextWidth(text));
}

Single QtToolWindow::TextHeight(std::string_view) {
  return static_cast<Single>(text::WindowFont().TextHeight());
}

void QtToolWindow::Print(std::string_view text, Single x, Single y, OleColor color) {
  text::WindowFont().Draw(surface_, text, DoubleToLong(static_cast<double>(x)),
                             DoubleToLong(static_cast<double>(y)), color);
  Changed();
}

}  // namespace movarix::qt
