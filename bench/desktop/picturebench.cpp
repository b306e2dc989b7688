#include "desktop/picturepane.h"

#include <QApplication>
#include <QImage>
#include <QString>

#include <benchmark/benchmark.h>

namespace vez {

namespace {

// The pane as the panel places it: the face's 110 pixels across, about 75 high.
const QSize kPaneSize(110, 75);

const QString& shippedPicture()
{
    static const QString kPath = QStringLiteral(VEZ_BIN_DIR "/pic.gif");
    return kPath;
}

// What start-up pays for the picture: every frame decoded and drawn at the pane's size.
void BM_LoadShippedPicture(benchmark::State& state)
{
    PicturePane pane;
    pane.resize(kPaneSize);
    for (auto _ : state) {
        if (pane.load(shippedPicture()) != PicturePane::LoadResult::Loaded) {
            state.SkipWithError("pic.gif did not load");
            return;
        }
    }
}
BENCHMARK(BM_LoadShippedPicture)->Unit(benchmark::kMillisecond);

// A change of the pane's size: every frame drawn again from the decoded ones.
void BM_ResizePane(benchmark::State& state)
{
    PicturePane pane;
    pane.resize(kPaneSize);
    pane.show();  // a hidden widget hears of its new size only when it is shown
    if (pane.load(shippedPicture()) != PicturePane::LoadResult::Loaded) {
        state.SkipWithError("pic.gif did not load");
        return;
    }
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        pane.resize(wide ? QSize(120, 75) : kPaneSize);
    }
}
BENCHMARK(BM_ResizePane)->Unit(benchmark::kMicrosecond);

// One 500 ms step: the next frame and its paint.
void BM_StepAndPaintFrame(benchmark::State& state)
{
    PicturePane pane;
    pane.resize(kPaneSize);
    if (pane.load(shippedPicture()) != PicturePane::LoadResult::Loaded) {
        state.SkipWithError("pic.gif did not load");
        return;
    }
    QImage target(kPaneSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pane.advance();
        pane.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_StepAndPaintFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
