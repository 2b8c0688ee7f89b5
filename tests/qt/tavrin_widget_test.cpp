// The Qt host's wiring, under the offscreen platform.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QBuffer>
#include <QLocale>
#include <QPluginLoader>
#ifdef MOVARIX_DESIGNER_PLUGIN
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#endif
#include <QSignalSpy>
#include <QTest>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <map>

#include "movarix/control/dispatch.h"
#include "movarix/control/tavrin.h"
#include "movarix/headless/slider_form.h"
#include "movarix/qt/qt_platform.h"
#include "movarix/qt/tavrin_widget.h"
#include "movarix/tooltip/tooltip.h"
#include "movarix/tooltip/tooltip_font.h"
#include "pixels.h"

using movarix::qt::TavrinWidget;

class TavrinWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    messages.clear();
    movarix::qt::InstallQtPlatform().onMessageBox = [this](const std::string& t, const std::string&) {
      messages.push_back(t);
    };
  }

  void PropertiesGoThroughTheControl() {
    TavrinWidget w;
    QCOMPARE(w.size(), QSize(119, 41));
    QVERIFY(w.setProperty("Max", 100));
    QVERIFY(w.setProperty("Value", 150));
    QCOMPARE(w.property("Value").toInt(), 100);  // clamped by the Value setter
    QVERIFY(w.setProperty("TickStyle", "cBoth"));
    QCOMPARE(w.Slider().TickStyle(), 2);
    QCOMPARE(w.Slider().S().Tick(), 2);
    QVERIFY(w.setProperty("Orientation", QVariant::fromValue(TavrinWidget::cVertical)));
    QCOMPARE(w.width(), 41);  // the thickness snaps to 41 pixels
    QCOMPARE(w.Thumb()->size(), QSize(22, 11));
  }

  void EventsAreSignalsAndTheKeyCodeComesBack() {
    TavrinWidget w;
    w.show();
    QSignalSpy changed(&w, &TavrinWidget::ValueChanged);
    int keys = 0;
    QObject::connect(&w, &TavrinWidget::KeyDown, &w, [&keys](short& button, short&) {
      keys += button == 39 ? 1 : 0;
    });
    w.setFocus();
    QTest::keyClick(&w, Qt::Key_Right);
    QCOMPARE(w.Value(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(keys, 1);
    // A directly connected slot that zeroes the key code stops the step.
    QObject::connect(&w, &TavrinWidget::KeyDown, &w, [](short& button, short&) { button = 0; },
                     Qt::DirectConnection);
    QTest::keyClick(&w, Qt::Key_Right);
    QCOMPARE(w.Value(), 1);
  }

  void FocusDrawsTheFocusRectangle() {
    TavrinWidget w;
    w.SetShowFocusRect(true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setFocus();
    QApplication::processEvents();
    QVERIFY(movarix::IsTrue(w.Slider().State().HasFocus));
    w.clearFocus();
    QApplication::processEvents();
    QVERIFY(!movarix::IsTrue(w.Slider().State().HasFocus));
  }

  void TheThumbAndATransparentSurfaceAreMaskedToTheirPixels() {
    TavrinWidget w;
    w.show();
    const QRegion thumb = w.Thumb()->mask();
    QVERIFY(!thumb.contains(QPoint(0, 0)));   // a cut corner: a key pixel
    QVERIFY(thumb.contains(QPoint(5, 5)));
    QVERIFY(!thumb.contains(QPoint(0, 20)));  // beside the point
    QVERIFY(w.mask().isEmpty());
    w.SetBackStyle(TavrinWidget::cTransparent);
    QVERIFY(!w.mask().contains(QPoint(1, 1)));   // magenta background
    QVERIFY(w.mask().contains(QPoint(10, 10)));  // the groove
    // The thumb's visible pixels stay in the slider's mask wherever the thumb is.
    w.SetValue(5);
    const QPoint at = w.Thumb()->pos();
    QVERIFY(w.mask().contains(at + QPoint(5, 18)));   // the thumb's body below the groove
    QVERIFY(!w.mask().contains(at + QPoint(0, 20)));  // a key pixel beside its point
  }

  // Where Qt does not run on X11 the tooltip is a Qt tool widget: it shows the tooltip's pixels
  // at its place above the thumb, follows the drag and goes with the release.
  void TheTooltipWindowFollowsADrag() {
    TavrinWidget w;
    w.resize(226, 41);  // 20 pixels a step for 0..10
    w.move(100, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget* thumb = w.Thumb();
    const auto send = [&](QEvent::Type type, QPoint inSlider, Qt::MouseButtons buttons) {
      const QPointF at = thumb->mapFrom(&w, QPointF(inSlider));
      QMouseEvent e(type, at, thumb->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(thumb, &e);
      QApplication::processEvents();
    };
    const auto toolWidget = [] {
      for (QWidget* t : QApplication::topLevelWidgets()) {
        if (t->windowType() == Qt::ToolTip && t->isVisible()) return t;
      }
      return static_cast<QWidget*>(nullptr);
    };

    send(QEvent::MouseButtonPress, thumb->pos() + QPoint(5, 10), Qt::LeftButton);
    for (int value : {0, 3, 10}) {
      if (value != 0) send(QEvent::MouseMove, QPoint(13 + value * 20, 20), Qt::LeftButton);
      movarix::tooltip::frmToolTip* tip = movarix::tooltip::Existing();
      QVERIFY(tip != nullptr);
      QCOMPARE(tip->Text(), std::to_string(value));
      movarix::qt::ScreenWindow* window = movarix::qt::FindScreenWindow(tip->Window().Hwnd());
      QVERIFY(window != nullptr && window->IsVisible());
      QWidget* shown = toolWidget();
      QVERIFY(shown != nullptr);
      QCOMPARE(shown->geometry(), window->Geometry());
      QCOMPARE(window->Geometry().bottom() + 1 + 4, thumb->mapToGlobal(QPoint(0, 0)).y());
      QCOMPARE(DifferingPixels(shown->grab().toImage().convertToFormat(QImage::Format_RGB32),
                               tip->Window().GetSurface().Pixels()),
               0);
    }
    send(QEvent::MouseButtonRelease, QPoint(13 + 200, 20), Qt::NoButton);
    QCOMPARE(movarix::tooltip::Existing(), nullptr);
    QCOMPARE(toolWidget(), nullptr);
  }

  void TheTooltipWritesTheLocalesDecimalSeparator() {
    struct Case {
      QLocale locale;
      const char* text;
    };
    const QLocale before;
    for (const Case& c : {Case{QLocale(QLocale::German, QLocale::Germany), "1,234568E+07"},
                          Case{QLocale(QLocale::English, QLocale::UnitedStates), "1.234568E+07"}}) {
      QLocale::setDefault(c.locale);
      TavrinWidget w;
      QVERIFY(w.setProperty("Max", 20000000));
      QVERIFY(w.setProperty("Value", 12345678));
      QWidget* thumb = w.Thumb();
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 10),
                        thumb->mapToGlobal(QPointF(5, 10)), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QApplication::sendEvent(thumb, &press);
      movarix::tooltip::frmToolTip* tip = movarix::tooltip::Existing();
      QVERIFY(tip != nullptr);
      QCOMPARE(tip->Text(), std::string(c.text));
      // The glyphs are the tooltip font's, the same as on every host.
      movarix::host::Font& font = movarix::tooltip::WindowFont();
      const movarix::host::Surface& shown = tip->Window().GetSurface();
      QCOMPARE(shown.ScaleWidth(), font.TextWidth(c.text) + 4);
      QCOMPARE(shown.ScaleHeight(), font.TextHeight() + 4);
      movarix::host::Surface expected;
      expected.SetSize(shown.ScaleWidth(), shown.ScaleHeight());
      expected.SetBackColor(movarix::RGB(255, 255, 225));
      expected.Cls();
      expected.Box(0, 0, shown.ScaleWidth() - 1, shown.ScaleHeight() - 1, movarix::RGB(0, 0, 0));
      font.Draw(expected, c.text, 2, 2, movarix::RGB(0, 0, 0));
      QVERIFY(shown.Pixels().pixels == expected.Pixels().pixels);
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 10),
                          thumb->mapToGlobal(QPointF(5, 10)), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
      QApplication::sendEvent(thumb, &release);
    }
    QLocale::setDefault(before);
  }

  void TheWidgetShowsTheSamePixelsAsTheHeadlessHost() {
    TavrinWidget w;
    w.resize(200, 41);
    w.SetValue(4);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);

    movarix::headless::HeadlessHost host;
    movarix::headless::SliderForm form(host);
    form.Site().ResizePixels(200, 41);
    form.Slider().SetValue(4);
    const movarix::headless::RgbaImage expected = form.Render();
    movarix::qt::InstallQtPlatform();  // the Qt platform again for the widget's teardown

    QCOMPARE(DifferingPixels(shown, expected), 0);
  }

  void AssistiveTechnologySeesASlider() {
    TavrinWidget w;
    w.SetMax(40);
    w.SetValue(12);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
    QVERIFY(a != nullptr);
    QCOMPARE(a->role(), QAccessible::Slider);
    QAccessibleValueInterface* v = a->valueInterface();
    QVERIFY(v != nullptr);
    QCOMPARE(v->currentValue().toInt(), 12);
    QCOMPARE(v->minimumValue().toInt(), 0);
    QCOMPARE(v->maximumValue().toInt(), 40);
    v->setCurrentValue(50);  // through the Value setter: clamped
    QCOMPARE(w.Value(), 40);
    QCOMPARE(a->text(QAccessible::Value), QString("40"));
  }

  void AUiFormLoadsLikeAPropertyBag() {
    struct Loader : QUiLoader {
      QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        if (className == "movarix::qt::TavrinWidget") {
          auto* w = new TavrinWidget(parent);
          w->setObjectName(name);
          return w;
        }
        return QUiLoader::createWidget(className, parent, name);
      }
    } loader;
    // Properties as Designer saves them, in the order of the widget's Q_PROPERTY list.
    QByteArray ui = R"(<ui version="4.0"><widget class="QWidget" name="form">
      <widget class="movarix::qt::TavrinWidget" name="tavrin">
        <property name="Max"><number>100</number></property>
        <property name="TickStyle"><enum>TavrinWidget::cBoth</enum></property>
        <property name="Value"><number>50</number></property>
        <property name="ColorStyle"><enum>TavrinWidget::cXPOlive</enum></property>
        <property name="SelStart"><number>50</number></property>
      </widget></widget></ui>)";
    QBuffer buffer(&ui);
    std::unique_ptr<QWidget> form(loader.load(&buffer));
    QVERIFY(form != nullptr);
    auto* w = form->findChild<TavrinWidget*>("tavrin");
    QVERIFY(w != nullptr);

    movarix::headless::HeadlessHost host;
    movarix::host::MemoryPropertyBag bag;
    bag.Set("Max", movarix::Variant::FromLong(100));
    bag.Set("TickStyle", movarix::Variant::FromLong(2));
    bag.Set("Value", movarix::Variant::FromLong(50));
    bag.Set("ColorStyle", movarix::Variant::FromLong(2));
    bag.Set("SelStart", movarix::Variant::FromLong(50));
    movarix::headless::SliderForm loaded(host, bag);
    for (const char* name : {"Max", "TickStyle", "Value", "ColorStyle", "SelStart", "Min"}) {
      QCOMPARE(w->property(name).toInt(),
               movarix::control::GetProperty(loaded.Slider(), name)->ToLongValue());
    }
    QCOMPARE(w->Slider().S().ShownEntry(), loaded.Slider().S().ShownEntry());
    movarix::qt::InstallQtPlatform();
  }

  // Run also with QT_SCALE_FACTOR=2: every control pixel a block of whole device pixels.
  void EnlargedByWholePixels() {
    TavrinWidget w;
    w.resize(120, 41);
    w.SetValue(7);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QPixmap grabbed = w.grab();
    const int scale = qRound(grabbed.devicePixelRatio());
    const QImage shown = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    movarix::headless::HeadlessHost host;
    movarix::headless::SliderForm form(host);
    form.Site().ResizePixels(120, 41);
    form.Slider().SetValue(7);
    const movarix::headless::RgbaImage expected = form.Render();
    movarix::qt::InstallQtPlatform();
    QCOMPARE(DifferingPixels(shown, expected, scale), 0);
  }

#ifdef MOVARIX_DESIGNER_PLUGIN
  void TheDesignerPluginCreatesTheWidget() {
    QPluginLoader loader(MOVARIX_DESIGNER_PLUGIN);
    QObject* plugin = loader.instance();
    QVERIFY2(plugin != nullptr, qPrintable(loader.errorString()));
    auto* custom = qobject_cast<QDesignerCustomWidgetInterface*>(plugin);
    QVERIFY(custom != nullptr);
    QCOMPARE(custom->name(), QString("movarix::qt::TavrinWidget"));
    // Its icon in the widget box is the thumb: opaque in the middle, clear in the corners.
    const QImage icon = custom->icon().pixmap(24, 24).toImage();
    QCOMPARE(qAlpha(icon.pixel(12, 12)), 255);
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    // Each property's help string is its tool tip in Designer, in well-formed XML, read as
    // Designer reads it: the text of a tooltip element named by its name attribute.
    QXmlStreamReader xml(custom->domXml());
    std::map<QString, QString> tips;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QLatin1String("ui")) {
        QCOMPARE(xml.attributes().value("displayname").toString(), QString("Tavrin"));
      }
      if (xml.name() == QLatin1String("tooltip")) {
        const QString name = xml.attributes().value("name").toString();
        tips[name] = xml.readElementText().trimmed();
      }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(tips["TickFrequency"], QString::fromUtf8("bestimmt die Häufigkeit der angezeigten Trennlinien"));
    QVERIFY(tips["OLEDropMode"].endsWith("aus dem Programm heraus gesteuert wird"));
    QCOMPARE(tips.size(), std::size_t{13});  // the widget's properties that have a help string
    QVERIFY(!tips.contains("SpecialEvents"));
    std::unique_ptr<QWidget> w(custom->createWidget(nullptr));
    QVERIFY(qobject_cast<TavrinWidget*>(w.get()) != nullptr);
    QVERIFY(w->setProperty("ColorStyle", "cXPSilver"));
    QCOMPARE(w->property("ColorStyle").value<TavrinWidget::cColorStyle>(), TavrinWidget::cXPSilver);
  }
#endif

  void AFailureShowsTheMessageBox() {
    TavrinWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(15, 41);  // no room for the tick box
    QApplication::processEvents();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0], std::string("Error"));
  }

 private:
  std::vector<std::string> messages;
};

QTEST_MAIN(TavrinWidgetTest)
#include "tavrin_widget_test.moc"
