// The desktop calendar's panel in the offscreen platform: the tick with nothing due (ten times a second for the
// program's whole life), a drag step (a mouse move with the left button held; and the panel moved with its open
// button bar), and painting the whole panel.
// Start-up to the first painted panel and the idle CPU are measured on the whole program by startup.sh and
// idlecpu.sh beside this file.
#include "desktop/buttonbar.h"
#include "desktop/deskwindow.h"
#include "skin/skinpainter.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "desktop_panel_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A missing picture would otherwise wait for a person at the message box.
    qputenv("VEZ_MESSAGEBOX", "ok");
    static QApplication app(argc, argv);
    return app;
}

// The panel of the build's program directory, started as the program starts it.
struct Panel {
    Panel() : skin(VEZ_BIN_DIR), window(VEZ_BIN_DIR, skin, true) { window.start(); }
    vez::SkinPainter skin;
    vez::DeskWindow window;
};

void BM_TickNothingDue(benchmark::State& state)
{
    application();
    Panel panel;
    for (auto _ : state)
        panel.window.tick();
}
BENCHMARK(BM_TickNothingDue);

void BM_DragStep(benchmark::State& state)
{
    application();
    Panel panel;
    const QPoint grip = panel.window.geometry().center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 120), QPointF(grip), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&panel.window, &press);
    int step = 0;
    for (auto _ : state) {
        // Back and forth by a pixel, so that the panel stays on the screen however long it runs.
        const QPoint to = grip + QPoint((step++ & 1) ? 0 : 1, 0);
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 120), QPointF(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&panel.window, &move);
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_DragStep);

// The panel and its open button bar moved together by a pixel, back and forth.
void BM_DragStepWithOpenBar(benchmark::State& state)
{
    application();
    Panel panel;
    panel.window.toggleBar();
    vez::ButtonBar* bar = panel.window.bar();
    QEventLoop wait;
    QObject::connect(bar, &vez::ButtonBar::opened, &wait, &QEventLoop::quit);
    QTimer::singleShot(10000, &wait, &QEventLoop::quit);
    wait.exec();
    int step = 0;
    for (auto _ : state) {
        panel.window.moveBy(QPoint((step++ & 1) ? -1 : 1, 0));
        QCoreApplication::sendPostedEvents();
    }
    if (bar->shownTenths() != vez::kBarSlideSteps)
        state.SkipWithError("the bar did not open");
}
BENCHMARK(BM_DragStepWithOpenBar);

void BM_PaintPanel(benchmark::State& state)
{
    application();
    Panel panel;
    QImage image(panel.window.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        panel.window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintPanel);

}  // namespace

BENCHMARK_MAIN();
