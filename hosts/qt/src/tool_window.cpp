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
  surface_.SetWidth(twips / 15);
  widget_->resize(surface_.ScaleWidth(), surface_.ScaleHeight());
  widget_->update();
}

void QtToolWindow::SetHeight(Long twips) {
  surface_.SetHeight(twips / 15);
  widget_->resize(surface_.ScaleWidth(), surface_.ScaleHeight());
  widget_->update();
}

Single QtToolWindow::TextWidth(std::string_view text) {
  return static_cast<Single>(QFontMetrics(widget_->font())
                                 .horizontalAdvance(QString::fromLatin1(text.data(),
                                                                        static_cast<int>(text.size()))));
}

Single QtToolWindow::TextHeight(std::string_view) {
  return static_cast<Single>(QFontMetrics(widget_->font()).height());
}

void QtToolWindow::Print(std::string_view text, Single x, Single y, OleColor color) {
  // The text is drawn in white on black into a coverage image, then blended onto the surface:
  // the same font and metrics as TextWidth and TextHeight.
  const QString s = QString::fromLatin1(text.data(), static_cast<int>(text.size()));
  const QFontMetrics metrics(widget_->font());
  const int w = std::max(1, metrics.horizontalAdvance(s)), h = std::max(1, metrics.height());
  QImage coverage(w, h, QImage::Format_Grayscale8);
  coverage.fill(0);
  {
    QPainter p(&coverage);
    p.setFont(widget_->font());
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, w, h), Qt::AlignLeft | Qt::AlignTop, s);
  }
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int row = 0; row < h; ++row) {
    std::copy_n(coverage.constScanLine(row), w, alpha.begin() + static_cast<std::ptrdiff_t>(row) * w);
  }
  surface_.DrawCoverage(DoubleToLong(x), DoubleToLong(y), w, h, alpha.data(), color);
  widget_->update();
}

}  // namespace movarix::qt
