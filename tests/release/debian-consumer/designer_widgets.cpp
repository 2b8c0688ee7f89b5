// Lists the widgets that Qt's form loader finds among the Designer plugins in Qt's own plugin
// folder, as an application loading .ui files at run time does, and loads a form with the
// slider from it. Prints "designer widgets ok" and exits 0 when the slider is among them and
// the form's properties reach it.
#include <QApplication>
#include <QBuffer>
#include <QUiLoader>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QUiLoader loader;
  const QString name = "movarix::qt::TavrinWidget";
  bool ok = loader.availableWidgets().contains(name);
  if (!ok) std::printf("QUiLoader does not list %s\n", qPrintable(name));
  QByteArray form = R"(<ui version="4.0"><class>Form</class>
<widget class="QWidget" name="Form"><widget class="movarix::qt::TavrinWidget" name="slider">
<property name="Max"><number>50</number></property>
<property name="Value"><number>30</number></property></widget></widget></ui>)";
  QBuffer buffer(&form);
  buffer.open(QIODevice::ReadOnly);
  QWidget* loaded = loader.load(&buffer);
  QWidget* slider = loaded ? loaded->findChild<QWidget*>("slider") : nullptr;
  if (slider == nullptr || slider->property("Value").toInt() != 30 ||
      slider->property("Max").toInt() != 50) {
    std::printf("the form's slider is missing or lost its properties: %s\n",
                qPrintable(loader.errorString()));
    ok = false;
  }
  delete loaded;
  std::puts(ok ? "designer widgets ok" : "designer widgets FAILED");
  return ok ? 0 : 1;
}
