#include "qt_grab_watch.h"

#include <QApplication>

namespace movarix::qt {

GrabWatch::GrabWatch(QWidget& pressed, QWidget* also, std::function<void()> lost)
    : pressed_(pressed), also_(also), lost_(std::move(lost)) {}

GrabWatch::~GrabWatch() { Stop(); }

void GrabWatch::Start() {
  popupAtPress_ = QApplication::activePopupWidget();
  if (watching_) return;
  watching_ = true;
  qApp->installEventFilter(this);
}

void GrabWatch::Stop() {
  if (!watching_) return;
  watching_ = false;
  qApp->removeEventFilter(this);
}

bool GrabWatch::Taken() const {
  const QWidget* grabber = QWidget::mouseGrabber();
  if (grabber != nullptr && grabber != &pressed_ && grabber != also_) return true;
  const QWidget* popup = QApplication::activePopupWidget();
  return popup != nullptr && popup != popupAtPress_;
}

// Every event passes here while a press lasts; the two look-ups cost next to nothing.
bool GrabWatch::eventFilter(QObject*, QEvent*) {
  if (watching_ && Taken()) {
    Stop();
    if (lost_) lost_();
  }
  return false;
}

}  // namespace movarix::qt
