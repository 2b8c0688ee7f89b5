// The slider in a real window under an X server, driven by the real pointer (XTest through
// xdotool): hover, press, drag and release the thumb; the screen shows exactly the pixels the
// headless host renders for the same state.
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <functional>
#include <vector>

#include "movarix/control/tavrin.h"
#include "movarix/headless/slider_form.h"
#include "movarix/hostkit/enlargement.h"
#include "movarix/qt/qt_platform.h"
#include "movarix/qt/tavrin_widget.h"
#include "movarix/tooltip/tooltip.h"
#include "pixels.h"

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
  // Moves the real pointer to the screen point and clicks button 1 at once: the press and the
  // release reach the application together, as from a touchpad tap.
  static void FastClick(QPoint at) {
    Pointer({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
  }
  // Notes the slider's ValueChanged, MouseDown, MouseUp and Click events in `events`.
  static void RecordEvents(TavrinWidget* slider, QStringList& events) {
    QObject::connect(slider, &TavrinWidget::ValueChanged, [&] { events << "ValueChanged"; });
    QObject::connect(slider, &TavrinWidget::MouseDown,
                     [&](short&, short&, float&, float&) { events << "MouseDown"; });
    QObject::connect(slider, &TavrinWidget::MouseUp,
                     [&](short&, short&, float&, float&) { events << "MouseUp"; });
    QObject::connect(slider, &TavrinWidget::Click, [&] { events << "Click"; });
  }
  // A window of one colour that no pixel of the slider has, so that the screen shows where
  // the window is visible.
  static void FillWithGreen(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::green);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
  }
  static QImage Screen(const QRect& r) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

 private slots:
  void init() {
    messages.clear();
    movarix::qt::InstallQtPlatform().onMessageBox = [this](const std::string&,
                                                           const std::string& t) {
      qWarning("message box: %s", t.c_str());
      messages << QString::fromStdString(t);
    };
  }
  void cleanup() { QCOMPARE(messages, QStringList()); }

  void DragTheThumbWithTheRealPointer() {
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
    RecordEvents(slider, events);

    // A queued connection gets every new value of the drag.
    QObject receiver;
    QList<int> queued;
    QObject::connect(
        slider, &TavrinWidget::valueChanged, &receiver, [&](int v) { queued << v; },
        Qt::QueuedConnection);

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
    QCOMPARE(queued, (QList<int>{3, 6}));
    MoveTo(2, 39);  // away from the thumb
    QCOMPARE(t.S().PicID(), 1);

    // The screen against the headless host's rendering of the same state.
    QTest::qWait(100);
    const QImage shown = window.screen()
                             ->grabWindow(0, origin.x(), origin.y(), 226, 41)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const movarix::headless::RgbaImage expected = HeadlessPicture([](auto& form) {
      form.Site().ResizePixels(226, 41);
      form.Slider().SetValue(6);
    });
    QCOMPARE(DifferingPixels(shown, expected), 0);
    // The widget's own picture has the thumb too, wherever the screen shows it.
    QCOMPARE(
        DifferingPixels(slider->grab().toImage().convertToFormat(QImage::Format_RGB32), expected),
        0);
  }

  // Run also with QT_SCALE_FACTOR 1.5 and 2.5: the real pointer (in device pixels) drags the
  // thumb, and the screen shows the slider, its thumb and the tooltip with each control pixel a
  // square of hostkit::EnlargementFactor device pixels, never blended.
  void TheDragOnADenseScreen() {
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const int factor = movarix::hostkit::EnlargementFactor(ratio);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto* slider = new TavrinWidget(&window);
    const int logicalWidth =
        static_cast<int>(std::ceil(movarix::hostkit::LogicalLength(226, ratio)));
    slider->resize(logicalWidth, slider->height());
    window.resize(slider->size());
    window.move(100, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);
    const int width = slider->Slider().Site().UserSurface().ScaleWidth();
    const double step = (width - 26) / 10.0;
    // The real pointer at the control's pixel (x, y): device pixels of the screen.
    const QPointF origin = QPointF(slider->mapToGlobal(QPoint(0, 0))) * ratio;
    const auto at = [&](double x, double y) {
      Pointer({"mousemove", QString::number(std::lround(origin.x() + x * factor)),
               QString::number(std::lround(origin.y() + y * factor))});
    };
    const auto device = [&](const QRect& logical) {  // the screen's device pixels there
      return QGuiApplication::primaryScreen()
          ->grabWindow(0, logical.x(), logical.y(), logical.width(), logical.height())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
    };
    const QRect thumb(QPoint(static_cast<int>(slider->Slider().ThumbSite().Left()),
                             static_cast<int>(slider->Slider().ThumbSite().Top())),
                      QSize(11, 21));
    at(thumb.x() + 5, thumb.y() + 8);
    Pointer({"mousedown", "1"});
    at(13 + step * 4, 20);
    QCOMPARE(slider->Value(), 4);
    movarix::tooltip::frmToolTip* tip = movarix::tooltip::Existing();
    QVERIFY(tip != nullptr);
    QCOMPARE(tip->Text(), std::string("4"));
    QWindow* shownTip = nullptr;
    for (QWindow* t : QGuiApplication::topLevelWindows()) {
      if (t->type() == Qt::ToolTip && t->isVisible()) shownTip = t;
    }
    // A Qt window where the control's pixels are enlarged, else (at 1) the library's X window.
    const movarix::qt::ScreenWindow* tipWindow =
        movarix::qt::FindScreenWindow(tip->Window().Hwnd());
    QVERIFY(shownTip != nullptr || (factor == ratio && tipWindow != nullptr));
    QTest::qWait(100);
    const movarix::host::PixelBuffer& tipPixels = tip->Window().GetSurface().Pixels();
    const QImage tipShown =
        device(shownTip != nullptr ? shownTip->geometry() : tipWindow->Geometry());
    QCOMPARE(
        DifferingPixels(tipShown.copy(0, 0, tipPixels.width * factor, tipPixels.height * factor),
                        tipPixels, factor),
        0);
    const QImage shown = device(QRect(slider->mapToGlobal(QPoint(0, 0)), slider->size()));
    const movarix::headless::RgbaImage expected = HeadlessPicture([width](auto& form) {
      form.Site().ResizePixels(width, 41);
      form.Slider().SetValue(4);
      form.Slider().S().SetPicID(4);  // pressed
    });
    QCOMPARE(DifferingPixels(shown.copy(0, 0, width * factor, 41 * factor), expected, factor), 0);
    Pointer({"mouseup", "1"});
    QCOMPARE(movarix::tooltip::Existing(), nullptr);
  }

  // The thumb on the screen while the real pointer hovers, presses and drags it: the window
  // shows what the headless host renders for each state, and the key pixels of the thumb's
  // rectangle let the pointer through to the slider.
  void TheThumbOnTheScreenDuringADrag() {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto* slider = new TavrinWidget(&window);
    slider->resize(226, 41);
    window.resize(226, 41);
    window.move(100, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);
    origin = slider->mapToGlobal(QPoint(0, 0));
    const QRect onScreen(origin, slider->size());
    movarix::Tavrin& t = slider->Slider();
    QWidget* thumb = slider->Thumb();

    // The states of the thumb, each on the screen as the headless host renders it.
    struct Step {
      const char* name;
      int x, y;
      const char* button;  // pressed, released or nothing before the screenshot
      int picture, value;
    };
    const QPoint over = slider->Thumb()->pos() + QPoint(5, 8);
    const Step steps[] = {
        {"hover", over.x(), over.y(), nullptr, 2, 0},
        {"press", over.x(), over.y(), "mousedown", 4, 0},
        {"drag", 13 + 3 * 20, 20, nullptr, 4, 3},
        {"drag back", 13 + 1 * 20, 20, nullptr, 4, 1},
        {"release", 13 + 1 * 20, 20, "mouseup", 1, 1},  // normal until the pointer moves
        {"hover again", 13 + 1 * 20 + 1, 20, nullptr, 2, 1},
    };
    for (const Step& step : steps) {
      MoveTo(step.x, step.y);
      if (step.button != nullptr) Pointer({step.button, "1"});
      QTest::qWait(50);
      QVERIFY2(t.S().PicID() == step.picture, step.name);
      QVERIFY2(slider->Value() == step.value, step.name);
      int headlessPicture = 0;
      const movarix::headless::RgbaImage expected = HeadlessPicture([&](auto& form) {
        form.Site().ResizePixels(226, 41);
        form.Slider().SetValue(step.value);
        const movarix::Single tx = static_cast<movarix::Single>(step.x) - form.ThumbSite().Left();
        const movarix::Single ty = static_cast<movarix::Single>(step.y) - form.ThumbSite().Top();
        if (step.picture != 1) {
          form.ThumbSite().Deliver([&](movarix::host::ControlNotifications& n) {
            n.UserControl_MouseMove(0, 0, tx, ty);
          });
        }
        if (step.picture == 4) {
          form.ThumbSite().Deliver([&](movarix::host::ControlNotifications& n) {
            n.UserControl_MouseDown(1, 0, tx, ty);
          });
        }
        headlessPicture = form.Slider().S().PicID();
      });
      QCOMPARE(headlessPicture, step.picture);
      QVERIFY2(DifferingPixels(Screen(onScreen), expected) == 0, step.name);
    }
    MoveTo(2, 39);

    // A pixel of the thumb's rectangle outside its visible pixels.
    QPoint key(-1, -1);
    for (int y = thumb->height() - 1; y >= 0 && key.x() < 0; --y) {
      for (int x = 0; x < thumb->width() && key.x() < 0; ++x) {
        if (!thumb->mask().contains(QPoint(x, y))) key = QPoint(x, y);
      }
    }
    QVERIFY(key.x() >= 0);
    const QPoint keyAt = thumb->pos() + key;
    MoveTo(keyAt.x(), keyAt.y());
    QCOMPARE(t.S().PicID(), 1);  // not over the thumb
    Pointer({"mousedown", "1"});
    QCOMPARE(t.S().PicID(), 1);  // the slider took the press, not the thumb
    QCOMPARE(movarix::tooltip::Existing(), nullptr);
    Pointer({"mouseup", "1"});
    QCOMPARE(slider->Value(), 1);  // the press at the thumb's position leaves the value
  }

  // A slider clipped by its parent, the thumb across the parent's edge: the screen shows the part
  // of the thumb inside the parent and nothing of it outside.
  void AThumbClippedByTheSlidersParent() {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    FillWithGreen(window);
    window.resize(120, 41);
    auto* parent = new QWidget(&window);
    parent->setGeometry(0, 0, 60, 41);
    auto* slider = new TavrinWidget(parent);
    slider->setGeometry(5, 0, 226, 41);
    slider->SetValue(2);  // the thumb at 48 to 58 in the slider, 53 to 63 in the parent
    window.move(100, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);
    const QRect thumb = slider->Thumb()->geometry().translated(slider->pos());
    QVERIFY(thumb.left() < 60 && thumb.right() >= 60);

    const QImage shown = Screen(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
    const movarix::headless::RgbaImage expected = HeadlessPicture([](auto& form) {
      form.Site().ResizePixels(226, 41);
      form.Slider().SetValue(2);
    });
    int differing = 0;
    for (int y = 0; y < 41; ++y) {
      for (int x = 0; x < 120; ++x) {
        QRgb want = qRgb(0, 255, 0);
        if (x >= 5 && x < 60) {
          const unsigned char* p =
              &expected.rgba[(static_cast<std::size_t>(y) * 226 + (x - 5)) * 4];
          want = qRgb(p[0], p[1], p[2]);
        }
        differing += shown.pixel(x, y) != want ? 1 : 0;
      }
    }
    QCOMPARE(differing, 0);
  }

  // A press and release that arrive together reach the slider in order, wherever they land,
  // and leave no drag and no tooltip behind.
  void FastClicksArriveInOrder_data() {
    QTest::addColumn<bool>("onThumb");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("thumb") << true << 0 << QStringList{"MouseDown", "MouseUp", "Click"};
    QTest::newRow("track") << false << 5
                           << QStringList{"ValueChanged", "MouseDown", "MouseUp", "Click"};
  }
  void FastClicksArriveInOrder() {
    QFETCH(bool, onThumb);
    QFETCH(int, value);
    QFETCH(QStringList, expected);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&window);
    auto* slider = new TavrinWidget;
    auto* button = new QPushButton("other");
    layout->addWidget(slider);
    layout->addWidget(button);
    window.resize(226, 100);
    window.move(100, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus();  // the slider takes the focus with the press
    QTest::qWait(100);
    QStringList events;
    RecordEvents(slider, events);

    const QPoint thumb = slider->Thumb()->mapToGlobal(QPoint(5, 10));
    FastClick(onThumb ? thumb : slider->mapToGlobal(QPoint(slider->width() - 20, 20)));
    QTest::qWait(100);
    QCOMPARE(events, expected);
    QCOMPARE(slider->Value(), value);
    QVERIFY(slider->hasFocus());
    QCOMPARE(movarix::tooltip::Existing(), nullptr);
    // No drag left behind: the pointer moves over the track with no button and the value stays.
    const QPoint track = slider->mapToGlobal(QPoint(slider->width() / 2, 30));
    Pointer({"mousemove", QString::number(track.x()), QString::number(track.y())});
    QCOMPARE(slider->Value(), value);
    QCOMPARE(slider->Slider().S().PicID(), 1);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);  // the thumb holds the pointer only over it
    // The next click elsewhere goes where it lands.
    int clicked = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicked; });
    FastClick(button->mapToGlobal(button->rect().center()));
    QTest::qWait(100);
    QCOMPARE(clicked, 1);
    QCOMPARE(slider->Value(), value);
  }

  // While a slider has the focus, a fast click on a button takes the focus away (the slider
  // redraws) and still clicks the button.
  void AFastClickOnAButtonBesideAFocusedSlider() {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto* layout = new QHBoxLayout(&window);
    auto* slider = new TavrinWidget;
    slider->SetShowFocusRect(true);
    auto* button = new QPushButton("Apply");
    layout->addWidget(slider);
    layout->addWidget(button);
    window.move(100, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    slider->setFocus();
    QTest::qWait(100);
    QVERIFY(slider->hasFocus());
    int clicked = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicked; });
    FastClick(button->mapToGlobal(button->rect().center()));
    QTest::qWait(100);
    QCOMPARE(clicked, 1);
    QVERIFY(button->hasFocus());
  }

  // Sliders beside a QSlider in layouts, the window squeezed to its minimum: each keeps its
  // thickness, none overlaps its neighbours, and nothing fails.
  void ASqueezedWindowOfLayouts() {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto* column = new QVBoxLayout(&window);
    auto* row = new QHBoxLayout;
    auto* a = new TavrinWidget;
    auto* b = new TavrinWidget;
    auto* v = new TavrinWidget;
    v->SetOrientation(TavrinWidget::cVertical);
    row->addWidget(a);
    row->addWidget(b);
    row->addWidget(new QSlider(Qt::Horizontal));
    row->addWidget(v);
    auto* below = new QPushButton("below");
    column->addLayout(row);
    column->addWidget(below);
    window.move(100, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QSize size : {QSize(600, 300), QSize(1, 1)}) {
      window.resize(size);
      QTest::qWait(100);
      for (TavrinWidget* w : {a, b}) {
        QCOMPARE(w->height(), 41);
        QVERIFY(w->width() >= 21);
        QVERIFY(!w->geometry().intersects(below->geometry()));
      }
      QCOMPARE(v->width(), 41);
      QVERIFY(v->height() >= 21);
      QVERIFY(!a->geometry().intersects(b->geometry()));
      // What the screen shows of the slider is what the control drew at that size.
      const QRect onScreen(a->mapToGlobal(QPoint(0, 0)), a->size());
      const movarix::headless::RgbaImage expected =
          HeadlessPicture([&](auto& form) { form.Site().ResizePixels(a->width(), 41); });
      QCOMPARE(DifferingPixels(Screen(onScreen), expected), 0);
      // MOVARIX_E2E_SHOTS=DIR saves the window at each size, to look at.
      if (qEnvironmentVariableIsSet("MOVARIX_E2E_SHOTS")) {
        window.grab().save(QString("%1/layouts-%2x%3.png")
                               .arg(qEnvironmentVariable("MOVARIX_E2E_SHOTS"))
                               .arg(size.width())
                               .arg(size.height()));
      }
    }
  }

  // A disabled ancestor shows the disabled slider and its Enabled reads False.
  void ADisabledParent() {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto* slider = new TavrinWidget(&window);
    slider->SetValue(4);
    window.resize(119, 41);
    window.move(100, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setEnabled(false);
    QTest::qWait(100);
    QVERIFY(!slider->Enabled());
    const movarix::headless::RgbaImage expected = HeadlessPicture([](auto& form) {
      form.Slider().SetValue(4);
      form.Slider().SetEnabled(movarix::kFalse);
    });
    QCOMPARE(
        DifferingPixels(Screen(QRect(slider->mapToGlobal(QPoint(0, 0)), slider->size())), expected),
        0);
    // No input reaches it.
    FastClick(slider->mapToGlobal(QPoint(110, 20)));
    QTest::qWait(100);
    QCOMPARE(slider->Value(), 4);
  }

  // Whatever changes the slider's pixels, its place or its transparency, before, during and
  // after a drag, the screen shows the window as a picture of it does: the thumb where it stands
  // and the slider beneath it, never the pixels of an earlier state (what the thumb covered, an
  // earlier colour or place), and a widget above the slider where it is.
  void TheScreenShowsTheSlidersPixelsAfterEveryChange() {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    FillWithGreen(window);
    window.resize(260, 60);
    auto* slider = new TavrinWidget(&window);
    slider->setGeometry(10, 5, 226, 41);
    window.move(100, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);
    QLabel* label = nullptr;
    const auto drag = [&](int x) {
      origin = slider->mapToGlobal(QPoint(0, 0));
      MoveTo(x, 20);
    };
    const auto press = [&] {
      origin = slider->mapToGlobal(QPoint(0, 0));
      const QPoint at = slider->Thumb()->pos() + QPoint(5, 8);
      MoveTo(at.x(), at.y());
      Pointer({"mousedown", "1"});
    };
    const auto release = [&] { Pointer({"mouseup", "1"}); };
    struct Step {
      const char* what;
      std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"shown", [] {}},
        {"a value", [&] { slider->SetValue(7); }},
        {"another colour",
         [&] { slider->SetBackColor(static_cast<int>(movarix::RGB(200, 40, 40))); }},
        {"the thumb back", [&] { slider->SetValue(2); }},
        {"pressed", press},
        {"dragged", [&] { drag(120); }},
        {"a colour while dragged",
         [&] { slider->SetBackColor(static_cast<int>(movarix::RGB(40, 40, 200))); }},
        {"dragged back", [&] { drag(60); }},
        {"released", release},
        {"focused",
         [&] {
           slider->SetShowFocusRect(true);
           slider->setFocus();
         }},
        {"moved in its window", [&] { slider->move(20, 12); }},
        {"pressed where it moved", press},
        {"dragged there", [&] { drag(100); }},
        {"released there", release},
        {"transparent", [&] { slider->SetBackStyle(TavrinWidget::cTransparent); }},
        {"the thumb moved while transparent", [&] { slider->SetValue(9); }},
        {"pressed while transparent", press},
        {"dragged while transparent", [&] { drag(50); }},
        {"released while transparent", release},
        {"opaque again", [&] { slider->SetBackStyle(TavrinWidget::cUndurchsichtig); }},
        {"narrower", [&] { slider->resize(150, 41); }},
        {"ticks on both sides", [&] { slider->SetTickStyle(TavrinWidget::cBoth); }},
        // A label above the slider's far end, away from where the thumb goes.
        {"a label over the slider",
         [&] {
           label = new QLabel("MMMM", &window);
           QPalette red = label->palette();
           red.setColor(QPalette::WindowText, Qt::red);
           label->setPalette(red);
           label->setGeometry(slider->x() + 110, slider->y() + 4, 38, 20);
           label->show();
           slider->SetValue(1);
         }},
        {"pressed under the label", press},
        {"dragged under the label", [&] { drag(30); }},
        {"released under the label", release},
        {"hidden", [&] { slider->hide(); }},
        {"shown again", [&] { slider->show(); }},
    };
    for (const Step& step : steps) {
      step.change();
      QTest::qWait(60);
      // The slider's rectangle (or where it was) below the tooltip, which shows above the thumb.
      QRect at(window.mapToGlobal(slider->isVisible() ? slider->pos() : QPoint(20, 12)),
               slider->size());
      if (movarix::tooltip::frmToolTip* tip = movarix::tooltip::Existing()) {
        const movarix::qt::ScreenWindow* shownTip =
            movarix::qt::FindScreenWindow(tip->Window().Hwnd());
        if (shownTip != nullptr && shownTip->IsVisible()) {
          at.setTop(std::max(at.top(), shownTip->Geometry().bottom() + 1));
        }
      }
      const QImage shown = Screen(at);
      QVERIFY2(shown == window.grab(QRect(window.mapFromGlobal(at.topLeft()), at.size()))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32),
               step.what);
    }
  }

 private:
  QPoint origin;
  QStringList messages;
};

QTEST_MAIN(EndToEnd)
#include "e2e_test.moc"
