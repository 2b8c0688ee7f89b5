// The Qt host's wiring, under the offscreen platform.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QBoxLayout>
#include <QBuffer>
#include <QDataWidgetMapper>
#include <QFile>
#include <QLocale>
#include <QPluginLoader>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#ifdef MOVARIX_DESIGNER_PLUGIN
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#endif
#include <QMenu>
#include <QMetaProperty>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QTest>
#include <QUiLoader>
#include <QWindow>
#include <QXmlStreamReader>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "movarix/control/dispatch.h"
#include "movarix/control/properties.h"
#include "movarix/control/tavrin.h"
#include "movarix/control/type_library.h"
#include "movarix/headless/slider_form.h"
#include "movarix/host/platform.h"
#include "movarix/hostkit/enlargement.h"
#include "movarix/model/enums.h"
#include "movarix/qt/qt_platform.h"
#include "movarix/qt/tavrin_widget.h"
#include "movarix/text/tooltip_font.h"
#include "movarix/tooltip/tooltip.h"
#include "pixels.h"
#include "surface_image.h"

using movarix::qt::TavrinWidget;

namespace {
// The tooltip's picture of `text`, drawn here on a surface of its own: the tooltip colours, the
// frame and the tooltip font's glyphs at (2, 2).
std::vector<movarix::OleColor> ExpectedTooltip(const std::string& text) {
  movarix::text::Font& font = movarix::text::WindowFont();
  movarix::host::Surface expected;
  const int w = font.TextWidth(text) + 4, h = font.TextHeight() + 4;
  expected.SetSize(w, h);
  expected.SetBackColor(movarix::RGB(255, 255, 225));
  expected.Cls();
  expected.Box(0, 0, static_cast<movarix::Single>(w - 1), static_cast<movarix::Single>(h - 1),
               movarix::RGB(0, 0, 0));
  font.Draw(expected, text, 2, 2, movarix::RGB(0, 0, 0));
  return expected.Pixels().pixels;
}
}  // namespace

class TavrinWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    messages.clear();
    movarix::qt::InstallQtPlatform().onMessageBox =
        [this](const std::string& t, const std::string&) { messages.push_back(t); };
  }

  void AnErrorLogWithACommaIsOnePath() {
    struct Case {
      const char* line;  // as the user wrote it in the settings file
      const char* path;
    };
    for (const Case& c :
         {Case{"ErrorLog=/logs/a,b", "/logs/a,b"}, Case{"ErrorLog=\"/logs/c,d\"", "/logs/c,d"},
          Case{"ErrorLog=/logs/e, f", "/logs/e, f"}, Case{"ErrorLog=/logs/plain", "/logs/plain"}}) {
      QTemporaryDir dir;  // a folder of its own for each case: Qt keeps read files in a cache
      QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
      QFile file(dir.filePath("Ombrel.conf"));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray("[General]\n") + c.line + "\n");
      file.close();
      const auto value = movarix::host::CurrentPlatform().settings->Query(
          movarix::host::SettingsRoot::CurrentUser, "Software\\Ombrel", "ErrorLog");
      QVERIFY2(value.has_value(), c.line);
      QCOMPARE(value->type, movarix::host::SettingType::Text);
      QCOMPARE(QString::fromStdString(value->data), QString(c.path));
    }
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

  // The Q_PROPERTY list begins with the control's saved properties in their reading order, and
  // each reaches the control's own property of that name (a value other than the default,
  // through the widget, read back by name from the control). What follows them is the widget's
  // own: the BackColor as a QColor and the opt-in Qt input conventions, neither saved.
  void TheQtPropertiesAreTheSavedPropertiesInOrder() {
    TavrinWidget w;
    const QMetaObject* meta = w.metaObject();
    const int first = meta->propertyOffset();
    const int saved = static_cast<int>(movarix::control::kSavedProperties.size());
    QStringList own;
    for (int i = first + saved; i < meta->propertyCount(); ++i) own << meta->property(i).name();
    QCOMPARE(own, QStringList({"BackQColor", "QtInputConventions"}));
    for (std::size_t i = 0; i < movarix::control::kSavedProperties.size(); ++i) {
      const movarix::control::PropertyDescriptor& d = *movarix::control::kSavedProperties[i];
      const QMetaProperty property = meta->property(first + static_cast<int>(i));
      const std::string name(d.name);
      QCOMPARE(property.name(), name.c_str());
      // Booleans and enumerations take the other of their first two values.
      const bool boolean = d.kind == movarix::control::PropertyKind::kBoolean;
      const bool twoWay = boolean || d.type.starts_with("c");
      const int value = twoWay ? (d.defaultValue == 0 ? 1 : 0) : d.defaultValue + 1;
      QVERIFY(property.write(&w, boolean ? QVariant(value != 0) : QVariant(value)));
      const movarix::Long back = movarix::control::GetProperty(w.Slider(), d.name)->ToLongValue();
      QCOMPARE(back, boolean ? (value != 0 ? movarix::kTrue : movarix::kFalse) : value);
    }
  }

  // An enumeration property takes any Long, as the control's property does: values outside
  // the members are stored and read back as they are (under the sanitizers too, where reading
  // an enumeration outside its range is reported).
  void EnumerationPropertiesTakeValuesOutsideTheirMembers() {
    const QMetaObject* meta = &TavrinWidget::staticMetaObject;
    int enumerations = 0;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
      const QMetaProperty property = meta->property(i);
      if (!property.isEnumType()) continue;
      ++enumerations;
      const QMetaEnum e = property.enumerator();
      int highest = 0;
      for (int k = 0; k < e.keyCount(); ++k) highest = std::max(highest, e.value(k));
      for (const int value : {-1, highest + 1, 7, 100, 1 << 20, INT_MIN, INT_MAX}) {
        TavrinWidget w;
        const QString what = QString("%1 = %2").arg(property.name()).arg(value);
        QVERIFY2(w.setProperty(property.name(), value), qPrintable(what));
        const std::optional<movarix::Variant> stored =
            movarix::control::GetProperty(w.Slider(), property.name());
        QVERIFY2(stored.has_value(), qPrintable(what));
        QCOMPARE(stored->ToLongValue(), value);
        QCOMPARE(w.property(property.name()).toInt(), value);
        w.repaint();  // drawn with it, too
      }
    }
    QCOMPARE(enumerations, 6);
  }

  void EventsAreSignalsAndTheKeyCodeComesBack() {
    TavrinWidget w;
    w.show();
    QSignalSpy changed(&w, &TavrinWidget::ValueChanged);
    int keys = 0;
    QObject::connect(&w, &TavrinWidget::KeyDown, &w,
                     [&keys](short& button, short&) { keys += button == 39 ? 1 : 0; });
    w.setFocus();
    QTest::keyClick(&w, Qt::Key_Right);
    QCOMPARE(w.Value(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(keys, 1);
    // A directly connected slot that zeroes the key code stops the step.
    QObject::connect(
        &w, &TavrinWidget::KeyDown, &w, [](short& button, short&) { button = 0; },
        Qt::DirectConnection);
    QTest::keyClick(&w, Qt::Key_Right);
    QCOMPARE(w.Value(), 1);
  }

  // Each event of the type library is the signal of its name with its parameters, named as
  // there; a directly connected slot's changes to the arguments go back to the control as the
  // declared types.
  void EveryEventIsItsSignalAndItsArgumentsGoBack() {
    TavrinWidget w;
    const QMetaObject* meta = w.metaObject();
    for (const movarix::typelib::Member& e : movarix::typelib::TavrinEvents().members) {
      QList<QByteArray> names;
      for (const movarix::typelib::Param& p : e.params) names << QByteArray(p.name.data());
      bool found = false;
      for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Signal && m.name() == QByteArray(e.name.data())) {
          found = true;
          QCOMPARE(m.parameterNames(), names);
        }
      }
      QVERIFY2(found, e.name.data());
    }
    using movarix::Variant;
    const auto raise = [&w](movarix::control::Event e, std::vector<Variant>& args) {
      w.Slider().Site().RaiseEvent(static_cast<movarix::host::DispId>(e), args);
    };
    const auto data = std::make_shared<movarix::host::DataObject>();
    std::vector<Variant> mouse = {Variant::FromInteger(1), Variant::FromInteger(2),
                                  Variant::FromSingle(3.5f), Variant::FromSingle(4.5f)};
    QObject::connect(
        &w, &TavrinWidget::MouseMove, &w,
        [](short& b, short& s, float& x, float& y) {
          QCOMPARE(b + s, 3);
          QCOMPARE(x + y, 8.0f);
          b = 4, s = 0, x = -1.0f, y = 7.25f;
        },
        Qt::DirectConnection);
    raise(movarix::control::Event::MouseMove, mouse);
    QCOMPARE(mouse[0].AsInteger(), 4);
    QCOMPARE(mouse[2].AsSingle(), -1.0f);
    QCOMPARE(mouse[3].AsSingle(), 7.25f);
    std::vector<Variant> over = {Variant::FromObject(data), Variant::FromLong(3),
                                 Variant::FromInteger(1),   Variant::FromInteger(0),
                                 Variant::FromSingle(5.0f), Variant::FromSingle(6.0f),
                                 Variant::FromInteger(2)};
    QObject::connect(
        &w, &TavrinWidget::OLEDragOver, &w,
        [&](movarix::host::DataObject* d, int& effect, short&, short&, float&, float&,
            short& state) {
          QCOMPARE(d, data.get());
          QCOMPARE(state, short{2});
          effect = 0;
          state = 1;
        },
        Qt::DirectConnection);
    raise(movarix::control::Event::OLEDragOver, over);
    QCOMPARE(over[1].AsLong(), 0);
    QCOMPARE(over[6].AsInteger(), short{1});
    QCOMPARE(over[0].AsObject(), data);
    std::vector<Variant> feedback = {Variant::FromLong(1), Variant::FromBoolean(movarix::kTrue)};
    QObject::connect(
        &w, &TavrinWidget::OLEGiveFeedback, &w,
        [](int& effect, short& cursors) {
          QCOMPARE(cursors, short{-1});
          effect = 2;
          cursors = 0;
        },
        Qt::DirectConnection);
    raise(movarix::control::Event::OLEGiveFeedback, feedback);
    QCOMPARE(feedback[0].AsLong(), 2);
    QCOMPARE(feedback[1].Type(), movarix::VarType::kBoolean);
    QCOMPARE(feedback[1].AsBoolean(), movarix::kFalse);
    std::vector<Variant> start = {Variant::FromObject(data), Variant::FromLong(3)};
    QObject::connect(
        &w, &TavrinWidget::OLEStartDrag, &w,
        [](movarix::host::DataObject*, int& allowed) { allowed = 1; }, Qt::DirectConnection);
    raise(movarix::control::Event::OLEStartDrag, start);
    QCOMPARE(start[1].AsLong(), 1);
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
    QVERIFY(!thumb.contains(QPoint(0, 0)));  // a cut corner: a key pixel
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

  // A transparent slider's mask is its own visible pixels and the thumb's, after every change
  // of the thumb's picture, also one that keeps the thumb where it is: a new shape (the tick
  // style), a new look of the same shape, the pointer over the thumb, a press and its release.
  void ATransparentSlidersMaskFollowsTheThumbsPicture() {
    TavrinWidget w;
    w.resize(200, 41);
    w.SetBackStyle(TavrinWidget::cTransparent);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget* thumb = w.Thumb();
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
      const QPointF at(5, 10);
      if (type == QEvent::Enter) {
        QEnterEvent e(at, at, thumb->mapToGlobal(at));
        QApplication::sendEvent(thumb, &e);
      } else {
        QMouseEvent e(type, at, thumb->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(thumb, &e);
      }
    };
    movarix::Long chosen = 0;
    QObject::connect(&w, &TavrinWidget::MouseMove, &w, [&] {
      if (chosen != 0) w.Slider().S().SetPicID(chosen);
    });
    const auto moveOver = [&](movarix::Long picture) {
      chosen = picture;
      const QPointF at(w.width() - 5, 5);
      QMouseEvent e(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(&w, &e);
      chosen = 0;
    };
    struct Step {
      const char* what;
      std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"ticks above", [&] { w.SetTickStyle(TavrinWidget::cTopLeft); }},
        {"no ticks", [&] { w.SetTickStyle(TavrinWidget::cNoTicks); }},
        {"ticks below", [&] { w.SetTickStyle(TavrinWidget::cBottomRight); }},
        {"hovered", [&] { send(QEvent::Enter, Qt::NoButton); }},
        {"pressed", [&] { send(QEvent::MouseButtonPress, Qt::LeftButton); }},
        {"released", [&] { send(QEvent::MouseButtonRelease, Qt::NoButton); }},
        {"silver", [&] { w.SetColorStyle(TavrinWidget::cXPSilver); }},
        {"ticks on both sides", [&] { w.SetTickStyle(TavrinWidget::cBoth); }},
        // The disabled rectangle of the silver and olive looks keeps four more corner pixels.
        {"disabled", [&] { w.setEnabled(false); }},
        {"enabled", [&] { w.setEnabled(true); }},
        // A program's handler of a move over the slider chooses the thumb's picture, which
        // redraws nothing else and keeps the thumb where it is.
        {"the thumb's disabled picture", [&] { moveOver(movarix::model::kPictureDisabled); }},
        {"the thumb's normal picture", [&] { moveOver(movarix::model::kPictureNormal); }},
        {"olive", [&] { w.SetColorStyle(TavrinWidget::cXPOlive); }},
        {"disabled again", [&] { w.SetEnabled(false); }},
        {"enabled again", [&] { w.SetEnabled(true); }},
    };
    for (const Step& step : steps) {
      step.change();
      QApplication::processEvents();
      const movarix::host::Surface& s = w.Slider().Site().UserSurface();
      const movarix::host::Picture& keys = s.MaskPicture();
      const QRegion own =
          movarix::qt::OpaqueRegion(keys.IsNone() ? s.Pixels() : *keys.Buffer(), s.MaskColor());
      const movarix::host::Surface& t = w.Slider().ThumbSite().UserSurface();
      const QRegion thumbShape =
          movarix::qt::OpaqueRegion(*t.ShapePicture().Buffer(), t.MaskColor());
      QVERIFY2(thumb->mask() == thumbShape, step.what);
      QVERIFY2(w.mask() == own + thumbShape.translated(thumb->pos()), step.what);
    }
  }

  // Where Qt does not run on X11 the tooltip is a Qt tool window: the screen shows the tooltip's
  // picture at its place above the thumb; it follows the drag and goes with the release. The
  // slider paints the thumb: the screen shows the slider as a picture of the widget does. A step
  // that keeps the value keeps the picture, unless something else drew on the tooltip since.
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
    const auto toolWindow = [] {
      for (QWindow* t : QGuiApplication::topLevelWindows()) {
        if (t->type() == Qt::ToolTip && t->isVisible()) return t;
      }
      return static_cast<QWindow*>(nullptr);
    };
    const auto screen = [](const QRect& r) {
      return QGuiApplication::primaryScreen()
          ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
    };

    send(QEvent::MouseButtonPress, thumb->pos() + QPoint(5, 10), Qt::LeftButton);
    // The pointer's x in the slider (none: where the press left it) and the value shown; the
    // steps of two pixels keep the value.
    struct Step {
      int x, value;
      bool scribble = false;  // something draws on the tooltip before the step
    };
    for (const Step step : {Step{0, 0}, Step{73, 3}, Step{75, 3}, Step{213, 10}, Step{211, 10},
                            Step{209, 10, true}, Step{73, 3}}) {
      if (step.scribble) movarix::tooltip::Existing()->Window().GetSurface().PSet(3, 3, 0xFF);
      if (step.x != 0) send(QEvent::MouseMove, QPoint(step.x, 20), Qt::LeftButton);
      movarix::tooltip::frmToolTip* tip = movarix::tooltip::Existing();
      QVERIFY(tip != nullptr);
      QCOMPARE(tip->Text(), std::to_string(step.value));
      QVERIFY(tip->Window().GetSurface().Pixels().pixels == ExpectedTooltip(tip->Text()));
      movarix::qt::ScreenWindow* window = movarix::qt::FindScreenWindow(tip->Window().Hwnd());
      QVERIFY(window != nullptr && window->IsVisible());
      QWindow* shown = toolWindow();
      QVERIFY(shown != nullptr);
      QCOMPARE(shown->geometry(), window->Geometry());
      QCOMPARE(window->Geometry().bottom() + 1 + 4, thumb->mapToGlobal(QPoint(0, 0)).y());
      // What the screen shows at the window's place, and at the slider's.
      QCOMPARE(DifferingPixels(screen(window->Geometry()), tip->Window().GetSurface().Pixels()), 0);
      QCOMPARE(screen(QRect(w.mapToGlobal(QPoint(0, 0)), w.size())),
               w.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    send(QEvent::MouseButtonRelease, QPoint(13 + 200, 20), Qt::NoButton);
    QCOMPARE(movarix::tooltip::Existing(), nullptr);
    QCOMPARE(toolWindow(), nullptr);
  }

  // A picture taken with render() into a 32-bit image, whose pixels the widget copies, is the
  // one a painter draws into any other image: whole or in part, at an offset, transparent
  // (its mask), with the thumb moved, and through a painter that transforms, which gets the
  // painter's drawing.
  void ARenderCopiedIsARenderPainted() {
    TavrinWidget w;
    w.resize(300, 41);
    w.SetMax(100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    struct Case {
      int backStyle, value;
      QPoint offset;
      QRegion region;
      bool scaled;
    };
    for (const Case& c :
         {Case{1, 0, {}, {}, false}, Case{1, 40, {7, 3}, {}, false},
          Case{1, 70, {-5, 2}, QRegion(20, 5, 100, 20), false}, Case{0, 55, {}, {}, false},
          Case{0, 90, {4, 4}, QRegion(0, 0, 150, 41), false}, Case{1, 30, {2, 1}, {}, true}}) {
      w.SetBackStyle(static_cast<TavrinWidget::cBackStyle>(c.backStyle));
      w.SetValue(c.value);
      QCoreApplication::processEvents();
      const auto picture = [&](QImage::Format format) {
        QImage image(320, 50, format);
        image.fill(QColor(12, 34, 56));
        if (c.scaled) {
          QPainter painter(&image);
          painter.scale(1.0, 1.0);
          painter.translate(0.5, 0.0);
          w.render(&painter, c.offset, c.region);
        } else {
          w.render(&image, c.offset, c.region);
        }
        return image.convertToFormat(QImage::Format_RGB32);
      };
      const QImage copied = picture(QImage::Format_RGB32);
      QCOMPARE(copied, picture(QImage::Format_RGB888));
      QImage untouched(copied.size(), QImage::Format_RGB32);
      untouched.fill(QColor(12, 34, 56));
      QVERIFY(copied != untouched);
    }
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
      movarix::text::Font& font = movarix::text::WindowFont();
      const movarix::host::Surface& shown = tip->Window().GetSurface();
      QCOMPARE(shown.ScaleWidth(), font.TextWidth(c.text) + 4);
      QCOMPARE(shown.ScaleHeight(), font.TextHeight() + 4);
      QVERIFY(shown.Pixels().pixels == ExpectedTooltip(c.text));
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

    const movarix::headless::RgbaImage expected = HeadlessPicture([](auto& form) {
      form.Site().ResizePixels(200, 41);
      form.Slider().SetValue(4);
    });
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
    // The thumb is part of the slider, not an unnamed child.
    w.show();
    QCOMPARE(a->childCount(), 0);
    const QPoint onThumb = w.Thumb()->mapToGlobal(w.Thumb()->rect().center());
    QCOMPARE(a->childAt(onThumb.x(), onThumb.y()), nullptr);
    QAccessibleInterface* thumb = QAccessible::queryAccessibleInterface(w.Thumb());
    QVERIFY(thumb != nullptr);
    QCOMPARE(thumb->role(), QAccessible::Indicator);
    QCOMPARE(thumb->parent(), a);
    QCOMPARE(thumb->text(QAccessible::Value), QString("40"));
  }

  // BackColor as a QColor: a system colour reads as the colour it shows, a QColor writes RGB.
  void BackColorAsAQColor() {
    TavrinWidget w;
    QCOMPARE(w.BackColor(), static_cast<int>(0x8000000F));  // the button face colour
    const QImage shown = w.grab().toImage();
    QCOMPARE(w.BackQColor(), QColor(shown.pixel(1, 1)));
    QSignalSpy changed(&w, &TavrinWidget::BackColorChanged);
    QVERIFY(w.setProperty("BackQColor", QColor(10, 20, 30)));
    QCOMPARE(w.BackColor(), 0x1E140A);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(w.property("BackQColor").value<QColor>(), QColor(10, 20, 30));
  }

  void AUiFormLoadsLikeAPropertyBag() {
    struct Loader : QUiLoader {
      QWidget* createWidget(const QString& className, QWidget* parent,
                            const QString& name) override {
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
  }

  // A surface painted by a painter, as the tooltip's window is where it cannot take the pixels
  // as they are: opaque, each pixel a block of whole pixels at any device pixel ratio.
  void APaintedSurfaceIsOpaque() {
    movarix::host::Surface s;
    s.SetSize(3, 2);
    s.SetBackColor(movarix::RGB(255, 255, 225));
    s.Cls();
    s.PSet(1, 0, movarix::RGB(0, 0, 0));
    for (const int ratio : {1, 2}) {
      QImage store(3 * ratio, 2 * ratio, QImage::Format_ARGB32_Premultiplied);
      store.setDevicePixelRatio(ratio);
      store.fill(Qt::transparent);
      QPainter painter(&store);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      movarix::qt::PaintImage(painter, movarix::qt::OpaqueImageOf(s.Pixels()));
      painter.end();
      QCOMPARE(DifferingPixels(store.convertToFormat(QImage::Format_RGB32), s.Pixels(), ratio), 0);
      for (int y = 0; y < store.height(); ++y) {
        for (int x = 0; x < store.width(); ++x) QCOMPARE(qAlpha(store.pixel(x, y)), 255);
      }
    }
  }

  // Run also with QT_SCALE_FACTOR at 1.25, 1.5, 1.75, 2, 2.5 and 3: every control pixel a square
  // of whole device pixels, as many as hostkit::EnlargementFactor gives for the scale (so the
  // picture is `movarix render --scale N`'s), never blended; the thumb on whole device pixels
  // wherever it stands, a drag that follows the pointer, and the tooltip enlarged the same way.
  void EnlargedByWholePixels() {
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const int factor = movarix::hostkit::EnlargementFactor(ratio);
    TavrinWidget w;
    const auto logical = [ratio](double pixels) {
      return movarix::hostkit::LogicalLength(1, ratio) * pixels;
    };
    w.resize(static_cast<int>(std::ceil(logical(226) - 1e-9)), w.height());
    w.move(100, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The control has the whole pixels the logical width holds (226 or 227: 20 and 20.1 pixels a
    // step for 0..10).
    const int width = w.Slider().Site().UserSurface().ScaleWidth();
    QVERIFY2(width == 226 || width == 227, qPrintable(QString::number(width)));
    QCOMPARE(w.Slider().Site().UserSurface().ScaleHeight(), 41);
    const double step = (width - 26) / 10.0;
    for (const int value : {7, 3, 0}) {
      w.SetValue(value);
      const QPixmap grabbed = w.grab();
      const QImage shown = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
      const movarix::headless::RgbaImage expected = HeadlessPicture([value, width](auto& form) {
        form.Site().ResizePixels(width, 41);
        form.Slider().SetValue(value);
      });
      QVERIFY(shown.width() >= width * factor && shown.height() >= 41 * factor);
      QCOMPARE(DifferingPixels(shown.copy(0, 0, width * factor, 41 * factor), expected, factor), 0);
    }
    // A drag: the pointer's logical positions are the control's pixels at this scale.
    QWidget* thumb = w.Thumb();
    const auto send = [&](QEvent::Type type, double x, Qt::MouseButtons buttons) {
      const QPointF inSlider(logical(x), logical(20));
      const QPointF at = inSlider - QPointF(thumb->pos());
      QMouseEvent e(type, at, thumb->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(thumb, &e);
      QApplication::processEvents();
    };
    send(QEvent::MouseButtonPress, 13, Qt::LeftButton);
    send(QEvent::MouseMove, 13 + step * 6, Qt::LeftButton);
    QCOMPARE(w.Value(), 6);
    movarix::tooltip::frmToolTip* tip = movarix::tooltip::Existing();
    QVERIFY(tip != nullptr);
    QCOMPARE(tip->Text(), std::string("6"));
    const movarix::host::Surface& tipSurface = tip->Window().GetSurface();
    QWindow* shownTip = nullptr;
    for (QWindow* t : QGuiApplication::topLevelWindows()) {
      if (t->type() == Qt::ToolTip && t->isVisible()) shownTip = t;
    }
    QVERIFY(shownTip != nullptr);
    // Its window holds the tooltip's pixels enlarged by the factor (the offscreen screen cannot
    // show a window's pixels at this scale; the end-to-end test on X looks at them).
    QCOMPARE(shownTip->width(),
             static_cast<int>(std::ceil(logical(tipSurface.ScaleWidth()) - 1e-9)));
    QCOMPARE(shownTip->height(),
             static_cast<int>(std::ceil(logical(tipSurface.ScaleHeight()) - 1e-9)));
    const QImage dragged = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const movarix::headless::RgbaImage pressed = HeadlessPicture([width](auto& form) {
      form.Site().ResizePixels(width, 41);
      form.Slider().SetValue(6);
      form.Slider().S().SetPicID(4);  // the pressed thumb
    });
    QCOMPARE(DifferingPixels(dragged.copy(0, 0, width * factor, 41 * factor), pressed, factor), 0);
    send(QEvent::MouseButtonRelease, 13 + step * 6, Qt::NoButton);
    QCOMPARE(movarix::tooltip::Existing(), nullptr);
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
    QCOMPARE(tips["TickFrequency"],
             QString::fromUtf8("bestimmt die Häufigkeit der angezeigten Trennlinien"));
    QVERIFY(tips["OLEDropMode"].endsWith("aus dem Programm heraus gesteuert wird"));
    QCOMPARE(tips.size(), std::size_t{13});  // the widget's properties that have a help string
    QVERIFY(!tips.contains("SpecialEvents"));
    // In English for a user whose language is English, through Qt's translations; in German
    // (as the type library has them) for everyone else.
    const auto tipsIn = [custom](const char* locale) {
      QLocale::setDefault(QLocale(locale));
      QXmlStreamReader xml(custom->domXml());
      std::map<QString, QString> tips;
      while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("tooltip")) {
          const QString name = xml.attributes().value("name").toString();
          tips[name] = xml.readElementText().trimmed();
        }
      }
      QLocale::setDefault(QLocale::c());
      return tips;
    };
    for (const char* locale : {"en_GB", "en_US"}) {
      std::map<QString, QString> english = tipsIn(locale);
      QCOMPARE(english["TickFrequency"], QString("sets how often tick marks are shown"));
      QCOMPARE(english.size(), std::size_t{13});
      for (const auto& [name, tip] : english) QVERIFY2(tip != tips[name], qPrintable(name));
    }
    QCOMPARE(tipsIn("de_DE"), tips);
    QCOMPARE(tipsIn("fr_FR"), tips);
    std::unique_ptr<QWidget> w(custom->createWidget(nullptr));
    QVERIFY(qobject_cast<TavrinWidget*>(w.get()) != nullptr);
    QVERIFY(w->setProperty("ColorStyle", "cXPSilver"));
    QCOMPARE(w->property("ColorStyle").value<TavrinWidget::cColorStyle>(), TavrinWidget::cXPSilver);
  }
#endif

  // What Qt layouts ask of the widget, in both orientations, also after the orientation turned.
  void LayoutsGetAFixedThicknessAndAGrowingLength_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("turned");  // set the other way first, then this way
    for (bool vertical : {false, true}) {
      for (bool turned : {false, true}) {
        QTest::addRow("%s%s", vertical ? "vertical" : "horizontal", turned ? " turned" : "")
            << vertical << turned;
      }
    }
  }
  void LayoutsGetAFixedThicknessAndAGrowingLength() {
    QFETCH(bool, vertical);
    QFETCH(bool, turned);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* w = new TavrinWidget;
    row->addWidget(w);
    row->addWidget(new QWidget);
    const auto orientation = [](bool v) {
      return v ? TavrinWidget::cVertical : TavrinWidget::cHorizontal;
    };
    if (turned) w->SetOrientation(orientation(!vertical));
    w->SetOrientation(orientation(vertical));
    const auto along = [vertical](QSize s) { return vertical ? s.height() : s.width(); };
    const auto across = [vertical](QSize s) { return vertical ? s.width() : s.height(); };
    QCOMPARE(along(w->sizeHint()), 119);
    QCOMPARE(across(w->sizeHint()), 41);
    QCOMPARE(along(w->minimumSizeHint()), 21);
    QCOMPARE(across(w->minimumSizeHint()), 41);
    const QSizePolicy policy = w->sizePolicy();
    QCOMPARE(vertical ? policy.verticalPolicy() : policy.horizontalPolicy(),
             QSizePolicy::Expanding);
    QCOMPARE(vertical ? policy.horizontalPolicy() : policy.verticalPolicy(), QSizePolicy::Fixed);
    window.resize(vertical ? QSize(200, 300) : QSize(400, 100));
    window.show();
    QApplication::processEvents();
    QCOMPARE(across(w->size()), 41);
    QVERIFY(along(w->size()) > 119);  // the length takes the room
    QCOMPARE(messages.size(), std::size_t{0});
  }

  // A layout that squeezes the control below the length it can draw gets a clipped control and
  // no message box.
  void ALayoutNeverSqueezesTheControlIntoAnError_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("splitter");
    QTest::addColumn<int>("room");
    QTest::addRow("splitter collapsed") << false << true << 0;
    for (int room : {5, 15, 20}) {
      QTest::addRow("box %d", room) << false << false << room;
      QTest::addRow("vertical box %d", room) << true << false << room;
      QTest::addRow("splitter %d", room) << false << true << room;
    }
  }
  void ALayoutNeverSqueezesTheControlIntoAnError() {
    QFETCH(bool, vertical);
    QFETCH(bool, splitter);
    QFETCH(int, room);
    auto* w = new TavrinWidget;
    if (vertical) w->SetOrientation(TavrinWidget::cVertical);
    std::unique_ptr<QWidget> window;
    if (splitter) {
      auto* s = new QSplitter;
      s->addWidget(w);
      s->addWidget(new QWidget);
      window.reset(s);
      window->resize(300, 41);
      window->show();
      QApplication::processEvents();
      s->setSizes({room, 300 - room});
    } else {
      window = std::make_unique<QWidget>();
      auto* box = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight,
                                 window.get());
      box->setContentsMargins(0, 0, 0, 0);
      box->setSizeConstraint(QLayout::SetNoConstraint);
      box->addWidget(w);
      window->show();
      window->resize(vertical ? QSize(41, room) : QSize(room, 41));
    }
    QApplication::processEvents();
    QVERIFY((vertical ? w->height() : w->width()) <= 21);
    QCOMPARE(messages.size(), std::size_t{0});
    // The control lays itself out as at the shortest length it draws.
    TavrinWidget shortest;
    if (vertical) shortest.SetOrientation(TavrinWidget::cVertical);
    shortest.show();
    shortest.resize(vertical ? QSize(41, 21) : QSize(21, 41));
    QCOMPARE(vertical ? w->Slider().GetIHeight() : w->Slider().GetIWidth(),
             vertical ? shortest.Slider().GetIHeight() : shortest.Slider().GetIWidth());
    QCOMPARE(messages.size(), std::size_t{0});
  }

  // The widget's enabled state, its own or an ancestor's, and the control's Enabled are one.
  void QtEnabledAndTheControlsEnabledAreOne_data() {
    QTest::addColumn<bool>("throughParent");
    QTest::newRow("the widget") << false;
    QTest::newRow("its parent") << true;
  }
  void QtEnabledAndTheControlsEnabledAreOne() {
    QFETCH(bool, throughParent);
    QWidget parent;
    auto* w = new TavrinWidget(&parent);
    QWidget* target = throughParent ? &parent : w;
    target->setEnabled(false);
    QVERIFY(!w->Enabled());
    QCOMPARE(w->Slider().S().PicID(), 3);  // the disabled thumb
    target->setEnabled(true);
    QVERIFY(w->Enabled());
    QVERIFY(w->isEnabled());
    QCOMPARE(w->Slider().S().PicID(), 1);
    // The other way: the control's Enabled disables the widget, and an ancestor enabled again
    // does not undo it.
    w->SetEnabled(false);
    QVERIFY(!w->isEnabled());
    parent.setEnabled(false);
    parent.setEnabled(true);
    QVERIFY(!w->isEnabled());
    QVERIFY(!w->Enabled());
    w->SetEnabled(true);
    QVERIFY(w->isEnabled());
  }

  // A slider and a QSlider wired to each other both ways with plain connect calls follow each
  // other without looping; valueChanged(int) comes once per change, however it was made.
  void WiredToAQSliderBothWays() {
    TavrinWidget w;
    QSlider q(Qt::Horizontal);
    q.setRange(0, 10);
    QObject::connect(&q, &QSlider::valueChanged, &w, &TavrinWidget::setValue);
    QObject::connect(&w, &TavrinWidget::valueChanged, &q, &QSlider::setValue);
    QSignalSpy changed(&w, &TavrinWidget::valueChanged);
    q.setValue(7);
    QCOMPARE(w.value(), 7);
    w.setValue(3);
    QCOMPARE(q.value(), 3);
    w.SetValue(3);   // unchanged: no signal
    w.setValue(99);  // clamped by the Value setter to 10
    QCOMPARE(q.value(), 10);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().at(0).toInt(), 10);
    w.setFocus();
    w.show();
    QTest::keyClick(&w, Qt::Key_Left);  // the user's change reaches the QSlider too
    QCOMPARE(q.value(), 9);
    QCOMPARE(QString(w.metaObject()->userProperty().name()), QString("Value"));
  }

  // Value is the user property: a QDataWidgetMapper shows a model's value on the slider and
  // writes the slider's value back.
  void ADataWidgetMapperUsesValue() {
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 7);
    TavrinWidget w;
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    mapper.addMapping(&w, 0);
    mapper.toFirst();
    QCOMPARE(w.Value(), 7);
    w.setValue(3);
    QVERIFY(mapper.submit());
    QCOMPARE(model.data(model.index(0, 0)).toInt(), 3);
  }

  void SetRangeAsQAbstractSliderDoes_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("wantMin");
    QTest::addColumn<int>("wantMax");
    QTest::addColumn<int>("wantValue");
    QTest::newRow("wider") << -5 << 50 << -5 << 50 << 4;
    QTest::newRow("above the old range") << 20 << 30 << 20 << 30 << 20;
    QTest::newRow("below the old range") << -30 << -20 << -30 << -20 << -20;
    QTest::newRow("max below min") << 6 << 2 << 6 << 6 << 6;
  }
  void SetRangeAsQAbstractSliderDoes() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, wantMin);
    QFETCH(int, wantMax);
    QFETCH(int, wantValue);
    TavrinWidget w;
    w.setValue(4);
    w.setRange(min, max);
    QCOMPARE(w.minimum(), wantMin);
    QCOMPARE(w.maximum(), wantMax);
    QCOMPARE(w.value(), wantValue);
    QCOMPARE(messages.size(), std::size_t{0});
  }

  // Every property tells of its changes through its notify signal, so bindings and Designer's
  // signal editor find them.
  void PropertiesHaveNotifySignals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("LargeChange") << "LargeChange" << QVariant(3);
    QTest::newRow("Max") << "Max" << QVariant(40);
    QTest::newRow("TickStyle") << "TickStyle" << QVariant("cBoth");
    QTest::newRow("BackColor") << "BackColor" << QVariant(0x00FF00);
    QTest::newRow("Enabled") << "Enabled" << QVariant(false);
    QTest::newRow("Orientation") << "Orientation" << QVariant("cVertical");
  }
  void PropertiesHaveNotifySignals() {
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    TavrinWidget w;
    const QMetaProperty property =
        w.metaObject()->property(w.metaObject()->indexOfProperty(name.toLatin1().constData()));
    QVERIFY(property.hasNotifySignal());
    QSignalSpy spy(&w, property.notifySignal());
    QVERIFY(w.setProperty(name.toLatin1().constData(), value));
    QCOMPARE(spy.count(), 1);
  }

  // The thumb pressed, dragged and released through Qt's signals, with the values it passed.
  void SliderPressedMovedReleased() {
    TavrinWidget w;
    w.resize(226, 41);  // 20 pixels a step for 0..10
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList seen;
    QObject::connect(&w, &TavrinWidget::sliderPressed, [&] { seen << "pressed"; });
    QObject::connect(&w, &TavrinWidget::sliderMoved,
                     [&](int v) { seen << QString("moved %1").arg(v); });
    QObject::connect(&w, &TavrinWidget::sliderReleased, [&] { seen << "released"; });
    QObject::connect(&w, &TavrinWidget::valueChanged,
                     [&](int v) { seen << QString("value %1").arg(v); });
    QWidget* thumb = w.Thumb();
    const auto send = [&](QEvent::Type type, QPoint inSlider, Qt::MouseButtons buttons) {
      const QPointF at = thumb->mapFrom(&w, QPointF(inSlider));
      QMouseEvent e(type, at, thumb->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(thumb, &e);
    };
    send(QEvent::MouseButtonPress, thumb->pos() + QPoint(5, 10), Qt::LeftButton);
    QVERIFY(w.isSliderDown());
    send(QEvent::MouseMove, QPoint(13 + 3 * 20, 20), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(13 + 3 * 20 + 2, 20), Qt::LeftButton);  // still 3
    send(QEvent::MouseButtonRelease, QPoint(13 + 3 * 20, 20), Qt::NoButton);
    QVERIFY(!w.isSliderDown());
    w.setValue(5);  // from the program: no slider movement
    QCOMPARE(seen, (QStringList{"pressed", "value 3", "moved 3", "released", "value 5"}));
  }

  // Qt takes the pointer from the thumb mid-drag: another widget grabs the mouse, or a popup
  // opens. The drag ends as a release outside the windows: no tooltip stays, the thumb shows its
  // normal picture, ValueChanged (static mode) and MouseUp follow, the slider is released, and
  // the grab stays where it went.
  void ALostGrabEndsTheDrag_data() {
    QTest::addColumn<bool>("popup");
    QTest::newRow("another widget grabs the mouse") << false;
    QTest::newRow("a popup opens") << true;
  }
  void ALostGrabEndsTheDrag() {
    QFETCH(bool, popup);
    QWidget form;
    auto* w = new TavrinWidget(&form);
    auto* other = new QWidget(&form);
    other->setGeometry(0, 60, 50, 20);
    form.resize(300, 100);
    w->resize(226, 41);
    w->SetRaiseValueChanged(TavrinWidget::cStaticValueChanged);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList seen;
    QObject::connect(w, &TavrinWidget::ValueChanged, [&] { seen << "ValueChanged"; });
    QObject::connect(w, &TavrinWidget::MouseUp,
                     [&](short&, short&, float&, float&) { seen << "MouseUp"; });
    QObject::connect(w, &TavrinWidget::sliderReleased, [&] { seen << "released"; });
    QWidget* thumb = w->Thumb();
    const auto send = [&](QEvent::Type type, QPoint inSlider, Qt::MouseButtons buttons) {
      const QPointF at = thumb->mapFrom(w, QPointF(inSlider));
      QMouseEvent e(type, at, thumb->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(thumb, &e);
    };
    send(QEvent::MouseMove, thumb->pos() + QPoint(5, 10), Qt::NoButton);
    send(QEvent::MouseButtonPress, thumb->pos() + QPoint(5, 10), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(13 + 3 * 20, 20), Qt::LeftButton);
    QVERIFY(movarix::tooltip::Existing() != nullptr);
    QVERIFY(w->isSliderDown());
    QMenu menu;
    menu.addAction("item");
    if (popup) {
      menu.popup(form.mapToGlobal(QPoint(10, 10)));
    } else {
      other->grabMouse();
      QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), other->mapToGlobal(QPointF(5, 5)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(other, &e);
    }
    QVERIFY(movarix::tooltip::Existing() == nullptr);
    QCOMPARE(w->Slider().S().PicID(), 1);
    QVERIFY(!w->isSliderDown());
    QCOMPARE(seen, (QStringList{"released", "ValueChanged", "MouseUp"}));
    if (popup) {
      QCOMPARE(QApplication::activePopupWidget(), &menu);
      menu.close();
    } else {
      QCOMPARE(QWidget::mouseGrabber(), other);
      other->releaseMouse();
    }
    seen.clear();
    send(QEvent::MouseButtonRelease, QPoint(13 + 3 * 20, 20), Qt::NoButton);
    QCOMPARE(seen, QStringList{});
  }

  // With the Qt conventions on, the keys that the control leaves alone step the value through
  // its Value setter; without them they change nothing.
  void QtKeysAsAnOption_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");  // from Value 4 of 0..10, SmallChange 1, LargeChange 5
    QTest::newRow("off: Up") << false << false << int(Qt::Key_Up) << 4;
    QTest::newRow("off: End") << false << false << int(Qt::Key_End) << 4;
    QTest::newRow("Up") << true << false << int(Qt::Key_Up) << 5;
    QTest::newRow("Down") << true << false << int(Qt::Key_Down) << 3;
    QTest::newRow("Page Up") << true << false << int(Qt::Key_PageUp) << 9;
    QTest::newRow("Page Down") << true << false << int(Qt::Key_PageDown) << 0;
    QTest::newRow("Home") << true << false << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << true << false << int(Qt::Key_End) << 10;
    QTest::newRow("vertical Up") << true << true << int(Qt::Key_Up) << 3;
    QTest::newRow("vertical Page Down") << true << true << int(Qt::Key_PageDown) << 9;
    QTest::newRow("Right stays the control's") << true << false << int(Qt::Key_Right) << 5;
  }
  void QtKeysAsAnOption() {
    QFETCH(bool, on);
    QFETCH(bool, vertical);
    QFETCH(int, key);
    QFETCH(int, expected);
    TavrinWidget w;
    QVERIFY(!w.QtInputConventions());  // off by default
    w.SetQtInputConventions(on);
    if (vertical) w.SetOrientation(TavrinWidget::cVertical);
    w.SetValue(4);
    w.show();
    w.setFocus();
    QTest::keyClick(&w, Qt::Key(key));
    QCOMPARE(w.Value(), expected);
  }

  // The ValueChanged rule of the control holds for the Qt keys: in the static mode one event at
  // the release, in the dynamic mode one per changing step. A KeyDown handler that clears the
  // key code stops the step, as for Left and Right.
  void QtKeysFollowTheValueChangedRule() {
    TavrinWidget w;
    w.SetQtInputConventions(true);
    w.show();
    w.setFocus();
    QStringList seen;
    QObject::connect(&w, &TavrinWidget::ValueChanged,
                     [&] { seen << QString("changed %1").arg(w.Value()); });
    QObject::connect(&w, &TavrinWidget::KeyUp, [&](short&, short&) { seen << "up"; });
    QTest::keyPress(&w, Qt::Key_Up);
    QTest::keyPress(&w, Qt::Key_Up, Qt::NoModifier, -1);
    QTest::keyRelease(&w, Qt::Key_Up);
    w.SetRaiseValueChanged(TavrinWidget::cStaticValueChanged);
    QTest::keyPress(&w, Qt::Key_End);
    QTest::keyRelease(&w, Qt::Key_End);
    QCOMPARE(seen, (QStringList{"changed 1", "changed 2", "up", "up", "changed 10"}));
    QObject::connect(&w, &TavrinWidget::KeyDown, &w, [](short& key, short&) { key = 0; });
    QTest::keyClick(&w, Qt::Key_Home);
    QCOMPARE(w.Value(), 10);
  }

  void TheWheelAsAnOption_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("off") << false << false << 240 << 4;
    QTest::newRow("two notches up") << true << false << 240 << 6;
    QTest::newRow("one notch down") << true << false << -120 << 3;
    QTest::newRow("half a notch") << true << false << 60 << 4;
    QTest::newRow("vertical up") << true << true << 120 << 3;
  }
  void TheWheelAsAnOption() {
    QFETCH(bool, on);
    QFETCH(bool, vertical);
    QFETCH(int, delta);
    QFETCH(int, expected);
    TavrinWidget w;
    w.SetQtInputConventions(on);
    if (vertical) w.SetOrientation(TavrinWidget::cVertical);
    w.SetValue(4);
    w.SetRaiseValueChanged(TavrinWidget::cStaticValueChanged);
    w.show();
    QSignalSpy changed(&w, &TavrinWidget::ValueChanged);
    const int before = static_cast<int>(changed.count());
    QWheelEvent e(QPointF(10, 10), w.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
    QCOMPARE(w.Value(), expected);
    // Static mode: exactly one ValueChanged after a notch that moved the value (after the
    // setter's own, which a newly placed control still raises).
    QCOMPARE(changed.count() - before, expected == 4 ? 0 : 2);
  }

  void AFailureShowsTheMessageBox() {
    TavrinWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(15, 41);  // no room for the tick box
    QApplication::processEvents();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0], std::string("Error"));
  }

  // A widget makes its control at the first need (a property, the slider, the thumb, an event
  // that reaches the control, its first show), and the thumb's widget at its first show (or
  // when the thumb is asked for); a control made before the first show draws nothing until the
  // show, a paint, or the slider or the thumb asked for. Whatever was done to it before, it is
  // then the widget whose control was made and drawn with it: the same notices in the same
  // order, properties, size, state, thumb and answers to assistive technology, asked before or
  // after the first show, and once shown the same pixels and the same failures. Only the
  // failures of the drawing passes its hidden setters held back differ: one pass, at the show
  // (or where the thumb is asked for), reports what they would have reported as they went.
  void AWidgetMadeAtItsFirstNeedIsAWidgetMadeAtOnce() {
    using Step = std::function<void(TavrinWidget&, QWidget&)>;
    struct Case {
      const char* name;
      Step before;               // what the program does before it shows the parent
      bool failingPass = false;  // each drawing pass of the setup fails
    };
    const Case cases[] = {
        {"nothing", [](TavrinWidget&, QWidget&) {}},
        {"resized while hidden", [](TavrinWidget& w, QWidget&) { w.resize(300, 41); }},
        {"placed while hidden", [](TavrinWidget& w, QWidget&) { w.setGeometry(10, 20, 250, 41); }},
        {"disabled", [](TavrinWidget& w, QWidget&) { w.setEnabled(false); }},
        {"its parent disabled", [](TavrinWidget&, QWidget& p) { p.setEnabled(false); }},
        {"taking drops of Qt's", [](TavrinWidget& w, QWidget&) { w.setAcceptDrops(true); }},
        {"in a layout", [](TavrinWidget& w, QWidget& p) { (new QHBoxLayout(&p))->addWidget(&w); }},
        {"Qt's own properties",
         [](TavrinWidget& w, QWidget&) {
           w.setObjectName("slider");
           w.setToolTip("a tip");
           w.setProperty("note", 1);
           w.setMouseTracking(false);
         }},
        {"properties set",
         [](TavrinWidget& w, QWidget&) {
           w.resize(260, 41);
           w.SetMax(50);
           w.SetTickStyle(TavrinWidget::cBoth);
           w.SetValue(20);
         }},
        {"resized, then turned",
         [](TavrinWidget& w, QWidget&) {
           w.resize(300, 41);
           w.SetOrientation(TavrinWidget::cVertical);
         }},
        {"transparent",
         [](TavrinWidget& w, QWidget&) { w.SetBackStyle(TavrinWidget::cTransparent); }},
        {"too short to draw", [](TavrinWidget& w, QWidget&) { w.resize(8, 41); }},
        {"every look set while hidden",
         [](TavrinWidget& w, QWidget&) {
           w.resize(260, 41);
           w.SetMin(-20);
           w.SetMax(20);
           w.SetTickStyle(TavrinWidget::cTopLeft);
           w.SetTickFrequency(5);
           w.SetValue(7);
           w.SetBackColor(0x336699);
           w.SetColorStyle(TavrinWidget::cXPOlive);
           w.SetSelectRange(true);
           w.SetSelStart(-5);
           w.SetSelLength(9);
           w.SetShowFocusRect(false);
           w.SetEnabled(false);
         }},
        {"turned and back, a range crossed",
         [](TavrinWidget& w, QWidget&) {
           w.SetOrientation(TavrinWidget::cVertical);
           w.resize(41, 200);
           w.SetOrientation(TavrinWidget::cHorizontal);
           w.setRange(30, 5);
           w.SetValue(40);
         }},
        {"transparent, coloured, enlarged",
         [](TavrinWidget& w, QWidget&) {
           w.SetBackStyle(TavrinWidget::cTransparent);
           w.SetTickStyle(TavrinWidget::cNoTicks);
           w.SetBackColor(0x00FF00);
           w.resize(320, 41);
           w.SetValue(9);
         }},
        {"grabbed while hidden, then set",
         [](TavrinWidget& w, QWidget&) {
           (void)w.grab();
           w.SetMax(30);
           w.SetValue(12);
         }},
        {"its thumb asked for, then set",
         [](TavrinWidget& w, QWidget&) {
           (void)w.Thumb();
           w.SetTickStyle(TavrinWidget::cBoth);
           w.SetValue(3);
         }},
        {"an event loop round while hidden, then set",
         [](TavrinWidget& w, QWidget&) {
           w.SetMax(40);
           QApplication::processEvents();  // polishes the widget
           w.SetTickStyle(TavrinWidget::cTopLeft);
           w.SetValue(25);
         }},
        // The number of value positions overflows a Long: every pass and placement fails. No
        // setter here yields (Value's would polish the widget, which ends the hold).
        {"failing passes while hidden",
         [](TavrinWidget& w, QWidget&) {
           w.SetMin(-2147483647 - 1);
           w.SetTickStyle(TavrinWidget::cBoth);
           w.SetTickFrequency(3);
         },
         true},
    };
    struct Seen {
      QStringList notices, before, after;  // the notices; the state before and after the show
      QImage pixels;
      // The failures reported before the show, from it through the state read after it, and
      // at the change that follows.
      std::size_t hidden = 0, shown = 0, changed = 0;
    };
    // The widget's state as a program and assistive technology read it.
    const auto state = [](TavrinWidget& w) {
      QStringList out;
      const QMetaObject* meta = w.metaObject();
      for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        out << QString("%1=%2").arg(meta->property(i).name(),
                                    meta->property(i).read(&w).toString());
      }
      const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
      const QRect thumb = w.Thumb()->geometry();
      const QSizePolicy policy = w.sizePolicy();
      out << QString("geometry %1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())
          << QString("thumb %1,%2 %3x%4 %5, enabled %6, mask %7 in %8x%9")
                 .arg(thumb.x())
                 .arg(thumb.y())
                 .arg(thumb.width())
                 .arg(thumb.height())
                 .arg(w.Thumb()->isVisible())
                 .arg(w.Thumb()->isEnabled())
                 .arg(w.Thumb()->mask().rectCount())
                 .arg(w.Thumb()->mask().boundingRect().width())
                 .arg(w.Thumb()->mask().boundingRect().height())
          << QString("hint %1x%2, policy %3 %4")
                 .arg(w.sizeHint().width())
                 .arg(w.sizeHint().height())
                 .arg(policy.horizontalPolicy())
                 .arg(policy.verticalPolicy())
          << QString("enabled %1, drops %2, opaque %3, mask %4")
                 .arg(w.isEnabled())
                 .arg(w.acceptDrops())
                 .arg(w.testAttribute(Qt::WA_OpaquePaintEvent))
                 .arg(w.mask().rectCount())
          << QString("accessible %1 in %2,%3 %4x%5")
                 .arg(a->text(QAccessible::Value))
                 .arg(a->rect().x())
                 .arg(a->rect().y())
                 .arg(a->rect().width())
                 .arg(a->rect().height());
      return out;
    };
    const auto run = [&](const Case& c, bool atOnce, bool askFirst) {
      Seen seen;
      messages.clear();
      QWidget parent;
      parent.resize(400, 120);
      auto* w = new TavrinWidget(&parent);
      if (atOnce) w->Thumb();  // the control and the thumb's widget made with the widget
      QObject::connect(w, &TavrinWidget::PropertyChanged,
                       [&](const QString& name) { seen.notices << name; });
      QObject::connect(w, &TavrinWidget::valueChanged,
                       [&](int v) { seen.notices << QString("valueChanged %1").arg(v); });
      c.before(*w, parent);
      if (askFirst) seen.before = state(*w);
      seen.hidden = messages.size();
      parent.show();
      if (!QTest::qWaitForWindowExposed(&parent)) return seen;
      seen.pixels = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
      seen.after = state(*w);
      seen.shown = messages.size() - seen.hidden;
      w->SetValue(7);  // a change after the show notices the same
      seen.changed = messages.size() - seen.hidden - seen.shown;
      return seen;
    };
    for (const Case& c : cases) {
      for (bool askFirst : {false, true}) {
        const QByteArray what = QByteArray(c.name) + (askFirst ? ", asked before the show" : "");
        const Seen atOnce = run(c, true, askFirst), atNeed = run(c, false, askFirst);
        QVERIFY2(!atOnce.pixels.isNull() && !atOnce.after.isEmpty(), what);
        QVERIFY2(atNeed.notices == atOnce.notices,
                 qPrintable(what + ": " + atNeed.notices.join(", ") + " against " +
                            atOnce.notices.join(", ")));
        QVERIFY2(atNeed.before == atOnce.before,
                 qPrintable(what + ": " + atNeed.before.join("; ") + " against " +
                            atOnce.before.join("; ")));
        QVERIFY2(atNeed.after == atOnce.after, qPrintable(what + ": " + atNeed.after.join("; ") +
                                                          " against " + atOnce.after.join("; ")));
        QVERIFY2(atNeed.pixels == atOnce.pixels, what);
        QVERIFY2(atNeed.changed == atOnce.changed, what);  // drawn as it goes once shown
        if (c.failingPass) {
          // The hidden setters' passes are held: their failures are not reported as they go,
          // but by the one pass at the show (its polish), or at the thumb asked for before it.
          QVERIFY2(atNeed.hidden < atOnce.hidden, what);
          if (askFirst) {
            QVERIFY2(atNeed.shown == atOnce.shown, what);
          } else {
            QVERIFY2(atNeed.shown > atOnce.shown, what);
          }
          QVERIFY2(atOnce.changed > 0, what);
          continue;
        }
        QVERIFY2(atNeed.hidden == atOnce.hidden && atNeed.shown == atOnce.shown, what);
        // A widget too short to draw fails from its first show on (each drawing pass).
        QCOMPARE(atOnce.hidden + atOnce.shown + atOnce.changed > 0,
                 std::strcmp(c.name, "too short to draw") == 0);
      }
    }
  }

 private:
  std::vector<std::string> messages;
};

QTEST_MAIN(TavrinWidgetTest)
#include "tavrin_widget_test.moc"
