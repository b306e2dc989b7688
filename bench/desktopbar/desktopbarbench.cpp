#include "desktop/barlayout.h"
#include "desktop/buttonbar.h"
#include "desktop/panellayout.h"
#include "desktop/trayicon.h"
#include "platform/gui/songtifont.h"
#include "skin/skinpainter.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <memory>

namespace vez {

namespace {

constexpr const char* kCaptions[] = {"当日要务", "闹钟设置", "效率手册", "帮助", "在线支持", "关于", "隐藏"};

// The bar with its seven buttons and the skin of the build's program directory, above a panel at its start
// position on a 1024 x 768 screen.
struct BarFixture {
    BarFixture() : skin(VEZ_BIN_DIR)
    {
        CommandTable table;
        QPixmap icon(24, 24);
        icon.fill(Qt::darkGreen);
        for (const char* caption : kCaptions)
            table.push_back({caption, QIcon(icon), [] {}});
        bar = std::make_unique<ButtonBar>(std::move(table), skin);
        const QRect screen(0, 0, 1024, 768);
        placement = barPlacement(panelStartRect(screen), screen);
    }

    SkinPainter skin;
    std::unique_ptr<ButtonBar> bar;
    BarPlacement placement;
};

BarFixture& barFixture()
{
    static BarFixture f;
    return f;
}

// One step of the slide as the window paints it: the whole bar drawn (skin, edge bars, buttons) and the
// shown part copied into the window (the first step: without an event loop the slide stays there).
void BM_BarSlideStepPaint(benchmark::State& state)
{
    BarFixture& f = barFixture();
    f.bar->slideOpen(f.placement);
    QImage window(f.bar->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        f.bar->render(&window);
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_BarSlideStepPaint)->Unit(benchmark::kMicrosecond);

// One step of the tray animation on an ordinary day: the next frame cut from the strip and handed to the tray.
void BM_TrayAnimationStep(benchmark::State& state)
{
    TrayIcon tray;
    for (auto _ : state)
        tray.advance();
}
BENCHMARK(BM_TrayAnimationStep)->Unit(benchmark::kMicrosecond);

// The first step after midnight: the strip drawn anew with the new date.
void BM_TrayStripRedraw(benchmark::State& state)
{
    for (auto _ : state) {
        QImage strip = trayStripImage("12月 31日 周四");
        benchmark::DoNotOptimize(strip.constBits());
    }
}
BENCHMARK(BM_TrayStripRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vez::installSongtiSubstitution();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
