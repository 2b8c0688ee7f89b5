// TavrinWidget to assistive technology: a slider with its value, minimum and maximum.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "accessibility.h"
#include "movarix/control/tavrin.h"
#include "movarix/qt/tavrin_widget.h"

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

 private:
  TavrinWidget* Slider() const { return static_cast<TavrinWidget*>(widget()); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String("movarix::qt::TavrinWidget") && object->isWidgetType()) {
    return new AccessibleTavrin(static_cast<QWidget*>(object));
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
