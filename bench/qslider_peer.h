// The peer both Qt benchmarks measure against: Qt's QSlider in the Fusion style, horizontal,
// ticks below, one tick per value, and pointer events sent to a widget as the window system
// delivers them.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace movarix::bench {

inline QSlider* MakeQSlider(int max, int width, int height, QWidget* parent = nullptr) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setStyle(QStyleFactory::create("Fusion"));
  s->setRange(0, max);
  s->setTickPosition(QSlider::TicksBelow);
  s->setTickInterval(1);
  s->resize(width, height);
  return s;
}

// The centre of the slider's handle, where a drag starts.
inline QPointF HandleCentre(const QSlider& s) {
  QStyleOptionSlider option;
  option.initFrom(&s);
  option.orientation = s.orientation();
  option.minimum = s.minimum();
  option.maximum = s.maximum();
  option.sliderPosition = s.value();
  option.tickPosition = s.tickPosition();
  return s.style()
      ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &s)
      .center();
}

// A pointer event as the window system delivers it: local and global position.
inline void Send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, at, w->mapToGlobal(at),
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

}  // namespace movarix::bench
