#include "tool_window.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPaintEvent>

#include "movarix/qt/qt_platform.h"
#include "surface_image.h"

namespace movarix::qt {

namespace {
class ToolWidget final : public QWidget {
 public:
  explicit ToolWidget(host::Surface& surface)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowDoesNotAcceptFocus),
        surface_(surface) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintImage(painter, ImageOf(surface_.Pixels()));
  }

 private:
  host::Surface& surface_;
};
}  // namespace

QtToolWindow::QtToolWindow() : widget_(new ToolWidget(surface_)), handle_(RegisterWindow(widget_)) {}

QtToolWindow::~QtToolWindow() {
  UnregisterWindow(handle_);
  delete widget_;
}

void QtToolWindow::SetWidth(Long twips) {
  surface_.SetWidth(host::TwipsToPixels(twips));
  widget_->resize(surface_.ScaleWidth(), surface_.ScaleHeight());
  widget_->update();
}

void QtToolWindow::SetHeight(Long twips) {
  surface_.SetHeight(host::TwipsToPixels(twips));
  widget_->resize(surface_.ScaleWidth(), surface_.ScaleHeight());
  widget_->update();
}

QtToolWindow::Glyph& QtToolWindow::GlyphFor(unsigned char ch) {
  Glyph& g = glyphs_[ch];
  if (g.ready) return g;
  const QFontMetrics metrics(widget_->font());
  lineHeight_ = metrics.height();
  const QChar c = QChar::fromLatin1(static_cast<char>(ch));
  g.advance = metrics.horizontalAdvance(c);
  g.coverage = QImage(std::max(1, g.advance), std::max(1, lineHeight_), QImage::Format_Grayscale8);
  g.coverage.fill(0);
  QPainter p(&g.coverage);
  p.setFont(widget_->font());
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, g.coverage.width(), g.coverage.height()), Qt::AlignLeft | Qt::AlignTop, c);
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
  std::vector<std::uint8_t> alpha;
  for (char c : text) {
    const Glyph& g = GlyphFor(static_cast<unsigned char>(c));
    const int w = g.coverage.width(), h = g.coverage.height();
    alpha.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row) {
      std::copy_n(g.coverage.constScanLine(row), w, alpha.begin() + static_cast<std::ptrdiff_t>(row) * w);
    }
    surface_.DrawCoverage(pen, top, w, h, alpha.data(), color);
    pen += g.advance;
  }
  widget_->update();
}

}  // namespace movarix::qt
