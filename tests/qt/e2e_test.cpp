// The slider in a real window under an X server, driven by the real pointer (XTest through
// xdotool): hover, press, drag and release the thumb; the screen shows exactly the pixels the
// headless host renders for the same state.
#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "movarix/control/tavrin.h"
#include "movarix/headless/slider_form.h"
#include "movarix/qt/qt_platform.h"
#include "movarix/qt/tavrin_widget.h"
#include "pixels.h"
#include "movarix/tooltip/tooltip.h"

using movarix::qt::TavrinWidget;

class EndToEnd : public QObject {
  Q_OBJECT

  // Moves the real pointer to the window's pixel (x, y), or presses / releases button 1.
  static void Pointer(const QStringList& args) {
    QCOMPARE(QProcess::execute("xdotool", args), 0);
    QTest::qWait(60);  // the X server delivers the events to the event loop
  }
  void MoveTo(int x, int y) {
    Pointer({"mousemove", QString::number(origin.x() + x), QString::number(origin.y() + y)});
  }
  static QImage Screen(const QRect& r) {
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage().convertToFormat(QImage::Format_RGB32);
  }

 private slots:
  void DragTheThumbWithTheRealPointer() {
    movarix::qt::InstallQtPlatform().onMessageBox = [](const std::string&, const std::string& t) {
      qWarning("message box: %s", t.c_str());
    };
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto* slider = new TavrinWidget(&window);
    slider->resize(226, 41);  // 20 pixels a step for 0..10
    window.resize(226, 41);
    window.move(100, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);
    origin = slider->mapToGlobal(QPoint(0, 0));

    QStringList events;
    QObject::connect(slider, &TavrinWidget::ValueChanged, [&] { events << "ValueChanged"; });
    QObject::connect(slider, &TavrinWidget::MouseDown, [&](short&, short&, float&, float&) { events << "MouseDown"; });
    QObject::connect(slider, &TavrinWidget::MouseUp, [&](short&, short&, float&, float&) { events << "MouseUp"; });
    QObject::connect(slider, &TavrinWidget::Click, [&] { events << "Click"; });

    movarix::Tavrin& t = slider->Slider();
    const QPoint thumb = slider->Thumb()->pos();
    MoveTo(thumb.x() + 5, thumb.y() + 8);  // over the thumb
    QCOMPARE(t.S().PicID(), 2);            // hover
    Pointer({"mousedown", "1"});
    QCOMPARE(t.S().PicID(), 4);  // pressed
    movarix::tooltip::frmToolTip* tip = movarix::tooltip::Existing();
    QVERIFY(tip != nullptr);
    QCOMPARE(tip->Text(), std::string("0"));
    movarix::qt::ScreenWindow* tipWindow = movarix::qt::FindScreenWindow(tip->Window().Hwnd());
    QVERIFY(tipWindow != nullptr && tipWindow->IsVisible());
    // Above the thumb, 4 pixels away, centred on it, showing the tooltip's pixels.
    const QPoint thumbOnScreen = slider->Thumb()->mapToGlobal(QPoint(0, 0));
    QRect tipRect = tipWindow->Geometry();
    QCOMPARE(tipRect.bottom() + 1 + 4, thumbOnScreen.y());
    QVERIFY(std::abs(tipRect.x() + tipRect.width() / 2.0 - (thumbOnScreen.x() + 5.5)) <= 0.5);
    QCOMPARE(DifferingPixels(Screen(tipRect), tip->Window().GetSurface().Pixels()), 0);

    MoveTo(13 + 3 * 20, 20);  // the position of 3, also outside the thumb
    QCOMPARE(slider->Value(), 3);
    QCOMPARE(t.S().PicID(), 4);  // still pressed
    QCOMPARE(tip->Text(), std::string("3"));
    tipRect = tipWindow->Geometry();
    QVERIFY(std::abs(tipRect.x() + tipRect.width() / 2.0 -
                     (slider->Thumb()->mapToGlobal(QPoint(0, 0)).x() + 5.5)) <= 0.5);
    QCOMPARE(DifferingPixels(Screen(tipRect), tip->Window().GetSurface().Pixels()), 0);
    const QImage tipShown = Screen(tipRect);
    MoveTo(13 + 6 * 20 + 8, 20);  // 6.4 rounds to 6
    QCOMPARE(slider->Value(), 6);
    Pointer({"mouseup", "1"});
    QCOMPARE(movarix::tooltip::Existing(), nullptr);  // the tooltip went away
    QVERIFY(Screen(tipRect) != tipShown);             // from the screen too
    QCOMPARE(events, (QStringList{"MouseDown", "ValueChanged", "ValueChanged", "MouseUp"}));
    MoveTo(2, 39);  // away from the thumb
    QCOMPARE(t.S().PicID(), 1);

    // The screen against the headless host's rendering of the same state.
    QTest::qWait(100);
    const QImage shown = window.screen()->grabWindow(0, origin.x(), origin.y(), 226, 41).toImage()
                             .convertToFormat(QImage::Format_RGB32);
    movarix::headless::HeadlessHost host;
    movarix::headless::SliderForm form(host);
    form.Site().ResizePixels(226, 41);
    form.Slider().SetValue(6);
    const movarix::headless::RgbaImage expected = form.Render();
    movarix::qt::InstallQtPlatform();
    QCOMPARE(DifferingPixels(shown, expected), 0);
  }

 private:
  QPoint origin;
};

QTEST_MAIN(EndToEnd)
#include "e2e_test.moc"
