// A small Qt Widgets application of its own: two sliders and a QSlider in a row, wired to each
// other with plain connect calls, and the installed Designer plugin loaded from its place.
// Prints "consumer qt ok" and exits 0 when everything holds.
#include <QApplication>
#include <QBoxLayout>
#include <QPluginLoader>
#include <QSlider>
#include <cstdio>

#include "movarix/qt/tavrin_widget.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* a = new movarix::qt::TavrinWidget;
  auto* b = new movarix::qt::TavrinWidget;
  auto* q = new QSlider(Qt::Horizontal);
  row->addWidget(a);
  row->addWidget(b);
  row->addWidget(q);
  q->setRange(0, 10);
  QObject::connect(q, &QSlider::valueChanged, a, &movarix::qt::TavrinWidget::setValue);
  QObject::connect(a, &movarix::qt::TavrinWidget::valueChanged, q, &QSlider::setValue);
  window.show();
  QApplication::processEvents();
  q->setValue(7);
  bool ok = a->value() == 7 && a->height() == 41 && b->height() == 41;
  a->setValue(3);
  ok = ok && q->value() == 3;
  if (argc > 1) {  // the Designer plugin's path
    QPluginLoader plugin(QString::fromLocal8Bit(argv[1]));
    if (plugin.instance() == nullptr) {
      std::printf("the Designer plugin does not load: %s\n", qPrintable(plugin.errorString()));
      ok = false;
    }
  }
  std::puts(ok ? "consumer qt ok" : "consumer qt FAILED");
  return ok ? 0 : 1;
}
