// TavrinWidget to assistive technology: a slider with its value, minimum and maximum; its
// thumb is a part of it (an indicator inside the slider), not a child of its own.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "accessibility.h"
#include "movarix/control/tavrin.h"
#include "movarix/qt/tavrin_widget.h"
#include "qt_sites.h"

namespace movarix::qt {

namespace {

class AccessibleTavrin final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleTavrin(QWidget* w) : QAccessibleWidget(w, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::number(Slider()->Value());
    return QAccessibleWidget::text(t);
  }
  QVariant currentValue() const override { return Slider()->Value(); }
  void setCurrentValue(const QVariant& value) override { Slider()->SetValue(value.toInt()); }
  QVariant maximumValue() const override { return Slider()->Max(); }
  QVariant minimumValue() const override { return Slider()->Min(); }
  QVariant minimumStepSize() const override { return Slider()->SmallChange(); }
  // The thumb widget is drawn as part of the slider: no children, and a point on the thumb is
  // a point on the slider.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

 private:
  TavrinWidget* Slider() const { return static_cast<TavrinWidget*>(widget()); }
};

// The thumb, when asked for itself: the slider's indicator, with the slider's value.
class AccessibleThumb final : public QAccessibleWidget {
 public:
  explicit AccessibleThumb(QWidget* w) : QAccessibleWidget(w, QAccessible::Indicator) {}
  QString text(QAccessible::Text t) const override {
    auto* slider = qobject_cast<TavrinWidget*>(widget()->parentWidget());
    if (slider == nullptr) return {};
    if (t == QAccessible::Name) return QAccessible::queryAccessibleInterface(slider)->text(t);
    if (t == QAccessible::Value) return QString::number(slider->Value());
    return {};
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String("movarix::qt::TavrinWidget") && object->isWidgetType()) {
    return new AccessibleTavrin(static_cast<QWidget*>(object));
  }
  if (className == QLatin1String("QWidget") && dynamic_cast<ThumbWidget*>(object) != nullptr) {
    return new AccessibleThumb(static_cast<QWidget*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void AnnounceValue(TavrinWidget* widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent event(widget, widget->Value());
  QAccessible::updateAccessibility(&event);
}

}  // namespace movarix::qt
