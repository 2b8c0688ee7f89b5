// TavrinWidget against Qt's QSlider (Fusion style, the same size, ticks below, a tick for every
// value), in one run: creating the widget, a full repaint of the widget, and a drag step through
// real Qt events (pointer move -> value -> thumb moved -> tooltip updated -> repaint, or on X11 the
// thumb's and the tooltip's windows moved by the server). Run it on an
// X server (xvfb-run -a build/default/bench/movarix_qt_bench) or under QT_QPA_PLATFORM=offscreen.
//
// Drag steps come in two kinds: "jump" moves the pointer between the two ends of the track, so
// that every step changes the value (and the tooltip's width); "sweep" moves it one pixel per
// event across the track and back, as a hand does, so that most steps keep the value.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <cstdio>

#include "median_reporter.h"
#include "movarix/control/tavrin.h"
#include "movarix/qt/tavrin_widget.h"
#include "qslider_peer.h"

namespace {

using movarix::bench::Send;

QSlider* MakeQSlider() {
  QSlider* s = movarix::bench::MakeQSlider(100, 300, 41);
  s->move(100, 200);  // on the screen with room above it, where the tooltip shows
  s->show();
  return s;
}

movarix::qt::TavrinWidget* MakeTavrin() {
  auto* t = new movarix::qt::TavrinWidget;
  t->resize(300, 41);
  t->move(100, 200);
  t->SetMax(100);
  t->show();
  return t;
}

// A full repaint: QSlider paints itself from its state; Tavrin presents the surface its last
// drawing pass left (its repaint), and, separately, a state change: one complete drawing pass
// with the yield that ends it, then the repaint.
void BM_RepaintQSlider(benchmark::State& state) {
  std::unique_ptr<QSlider> s(MakeQSlider());
  QImage target(300, 41, QImage::Format_RGB32);
  for (auto _ : state) s->render(&target);
}

void BM_RepaintTavrin(benchmark::State& state) {
  std::unique_ptr<movarix::qt::TavrinWidget> t(MakeTavrin());
  QImage target(300, 41, QImage::Format_RGB32);
  for (auto _ : state) t->render(&target);
}

void BM_RedrawAndRepaintTavrin(benchmark::State& state) {
  std::unique_ptr<movarix::qt::TavrinWidget> t(MakeTavrin());
  QImage target(300, 41, QImage::Format_RGB32);
  int colour = 0;
  for (auto _ : state) {
    t->SetBackColor(colour ^= 1);  // one complete drawing pass
    t->render(&target);
  }
}

// The pointer's next position on the track from 20 to 280: the other end (jump), or the next
// pixel, turning at the ends (sweep).
struct Pointer {
  bool sweep;
  int x = 20, dx = 1;
  int Next() {
    if (!sweep) return x = x == 20 ? 280 : 20;
    if (x + dx < 20 || x + dx > 280) dx = -dx;
    return x += dx;
  }
};

// A drag step with its repaint: the move event, then the event loop's round that repaints the
// window (and, for Tavrin, moves and repaints the tooltip).
void BM_DragStepQSlider(benchmark::State& state) {
  std::unique_ptr<QSlider> s(MakeQSlider());
  const QPointF handle = movarix::bench::HandleCentre(*s);
  Send(s.get(), QEvent::MouseButtonPress, handle, Qt::LeftButton);
  Pointer pointer{state.range(0) != 0};
  for (auto _ : state) {
    Send(s.get(), QEvent::MouseMove, QPointF(pointer.Next(), handle.y()), Qt::LeftButton);
    QCoreApplication::processEvents();  // the repaint on the screen
  }
  Send(s.get(), QEvent::MouseButtonRelease, QPointF(pointer.x, handle.y()), Qt::NoButton);
}

// With the value tooltip (as by default) or without it.
void BM_DragStepTavrin(benchmark::State& state) {
  std::unique_ptr<movarix::qt::TavrinWidget> t(MakeTavrin());
  t->SetShowToolTip(state.range(1) != 0);
  QWidget* thumb = t->Thumb();
  Send(thumb, QEvent::MouseButtonPress, QPointF(5, 10), Qt::LeftButton);
  Pointer pointer{state.range(0) != 0};
  for (auto _ : state) {
    // The thumb holds the pointer during the press: it gets the move wherever the pointer is.
    Send(thumb, QEvent::MouseMove, thumb->mapFrom(t.get(), QPointF(pointer.Next(), 20)),
         Qt::LeftButton);
    QCoreApplication::processEvents();  // the repaint on the screen
  }
  Send(thumb, QEvent::MouseButtonRelease, QPointF(5, 10), Qt::NoButton);
  if (t->Value() == 0) state.SkipWithError("the drag did not follow the pointer");
}

// Creating a widget as an application does, hidden, with its parent, doing `first` with it
// (nothing, or setting a first property), and destroying it.
template <class Widget, class First>
void CreateLoop(benchmark::State& state, Widget* (*make)(QWidget*), First first) {
  QWidget parent;
  for (auto _ : state) {
    Widget* w = make(&parent);
    first(*w);
    benchmark::DoNotOptimize(w);
    delete w;
  }
}

QSlider* NewQSlider(QWidget* parent) { return new QSlider(Qt::Horizontal, parent); }
movarix::qt::TavrinWidget* NewTavrin(QWidget* parent) {
  return new movarix::qt::TavrinWidget(parent);
}

void BM_CreateQSlider(benchmark::State& state) {
  CreateLoop(state, NewQSlider, [](QSlider&) {});
}

void BM_CreateTavrin(benchmark::State& state) {
  CreateLoop(state, NewTavrin, [](movarix::qt::TavrinWidget&) {});
}

// With a first property set, which for Tavrin makes the control, its site and its thumb's site
// (its drawing held until the widget's first show).
void BM_CreateAndSetQSlider(benchmark::State& state) {
  CreateLoop(state, NewQSlider, [](QSlider& s) { s.setMaximum(100); });
}

void BM_CreateAndSetTavrin(benchmark::State& state) {
  CreateLoop(state, NewTavrin, [](movarix::qt::TavrinWidget& t) { t.SetMax(100); });
}

BENCHMARK(BM_CreateQSlider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateTavrin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateAndSetQSlider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateAndSetTavrin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintQSlider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintTavrin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawAndRepaintTavrin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStepQSlider)->ArgName("sweep")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStepTavrin)
    ->ArgNames({"sweep", "tooltip"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

// Prints the runs as usual and, at the end, each ratio beside its target.
class TableReporter : public movarix::bench::MedianReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nQt widget table (%s; build flags: %s)\n",
                qPrintable(QGuiApplication::platformName()), MOVARIX_BENCH_FLAGS);
    std::printf("%-56s %12s %12s %10s  %s\n", "case", "Tavrin", "QSlider", "ratio", "target");
    const auto row = [&](const char* what, const char* tavrin, const char* qslider, bool faster,
                         const char* target) {
      const double t = Ns(tavrin), q = Ns(qslider);
      std::printf("%-56s %9.2f us %9.2f us %9.2fx  %s\n", what, t / 1e3, q / 1e3,
                  faster ? q / t : t / q, target);
    };
    row("create a widget (Tavrin / QSlider)", "BM_CreateTavrin", "BM_CreateQSlider", false,
        "<= 2x QSlider's");
    row("  the same, then Max set (Tavrin's control made)", "BM_CreateAndSetTavrin",
        "BM_CreateAndSetQSlider", false, "");
    row("repaint (QSlider / Tavrin)", "BM_RepaintTavrin", "BM_RepaintQSlider", true,
        ">= 10x faster");
    row("drag step, a pixel a step, tooltip (QSlider / Tavrin)",
        "BM_DragStepTavrin/sweep:1/tooltip:1", "BM_DragStepQSlider/sweep:1", true, ">= 5x faster");
    row("  the same without the tooltip", "BM_DragStepTavrin/sweep:1/tooltip:0",
        "BM_DragStepQSlider/sweep:1", true, "");
    row("drag step end to end, tooltip (QSlider / Tavrin)", "BM_DragStepTavrin/sweep:0/tooltip:1",
        "BM_DragStepQSlider/sweep:0", true, "");
  }
};

}  // namespace

// Qt needs its application object for the whole run, and gone before the program's exit.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
