// Bytes as property writes through the Qt widget's QObject interface (setProperty, as Designer,
// .ui files and bindings write them): any of its properties by its meta-object's index, or a
// name that is none, with integers (also outside an enumeration's members), numbers, text
// (members' names, numbers as text, anything), Booleans and colours; read back after each, and
// a repaint now and then. Runs on Qt's offscreen platform. Checked: at every change of the
// value, Min <= Value <= Max while Min <= Max; every property reads back.
#include <sys/stat.h>

#include <QApplication>
#include <QColor>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QVariant>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "movarix/control/tavrin.h"
#include "movarix/errors/error_object.h"
#include "movarix/qt/qt_platform.h"
#include "movarix/qt/tavrin_widget.h"

namespace {

using movarix::fuzz::Broken;
using movarix::fuzz::Bytes;

QVariant Value(Bytes& in, const QMetaProperty& property) {
  switch (in.U8() % 8) {
    case 0: return static_cast<int>(in.U8()) - 8;  // small, and just outside the members
    case 1: return in.I32();
    case 2: return static_cast<double>(in.I32()) / (1 << (in.U8() % 24));
    case 3: return in.U8() % 2 == 0;
    case 4: {
      // A member's name of the property's enumeration, or of another.
      if (property.isEnumType() && property.enumerator().keyCount() > 0) {
        const QMetaEnum e = property.enumerator();
        return QString(e.key(in.U8() % e.keyCount()));
      }
      return QString("cBoth");
    }
    case 5: return QString::number(in.I32());
    case 6: return QColor::fromRgba(static_cast<QRgb>(in.I32()));
    default: return QString::fromUtf8(in.Text(12));
  }
}

QApplication& App() {
  static int argc = 1;
  static char name[] = "qt_fuzzer";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

QTemporaryDir& Runtime() {
  static QTemporaryDir runtime;
  return runtime;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's runtime folder, which it would otherwise make in the temporary folder and keep.
  Runtime().setAutoRemove(true);
  qputenv("XDG_RUNTIME_DIR", Runtime().path().toLocal8Bit());
  ::chmod(Runtime().path().toLocal8Bit().constData(), 0700);
  std::atexit([] { Runtime().remove(); });
  App();
  // Reports go nowhere: a modal box would wait for a person.
  movarix::qt::InstallQtPlatform().onMessageBox = [](const std::string&, const std::string&) {};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using movarix::qt::TavrinWidget;
  Bytes in{data, size};
  movarix::Error().SetSilentError(movarix::kFalse);
  auto widget = std::make_unique<TavrinWidget>();
  TavrinWidget* w = widget.get();
  QObject::connect(w, &TavrinWidget::valueChanged, w, [w](int) {
    const movarix::model::SliderState& s = w->Slider().State();
    if (s.Min <= s.Max && (s.Value < s.Min || s.Value > s.Max)) Broken("Min <= Value <= Max");
  });
  const QMetaObject* meta = widget->metaObject();
  const int first = meta->propertyOffset(), count = meta->propertyCount() - first;
  for (int step = 0; step < 48 && in.More(); ++step) {
    const std::uint8_t pick = in.U8();
    if (pick == 255) {
      widget->repaint();
      continue;
    }
    if (pick == 254) {
      movarix::Error().SetSilentError(in.U8() % 2 == 0 ? movarix::kTrue : movarix::kFalse);
      continue;
    }
    const QMetaProperty property = meta->property(first + pick % count);
    const QVariant value = Value(in, property);
    if (pick % 16 == 15) {
      widget->setProperty("NoSuchProperty", value);
    } else {
      widget->setProperty(property.name(), value);
    }
    if (!widget->property(property.name()).isValid()) Broken("every property reads back");
  }
  widget.reset();
  QApplication::processEvents();
  movarix::Error().SetSilentError(movarix::kFalse);
  return 0;
}
