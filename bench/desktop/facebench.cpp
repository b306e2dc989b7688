#include "desktop/monthface.h"
#include "desktop/panellayout.h"
#include "platform/gui/songtifont.h"
#include "skin/skinpainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace vez {

namespace {

// A day with a leap month, a festival and the long festival line of 1 October, in turn.
void BM_FaceTexts(benchmark::State& state)
{
    const int days[][3] = {{2004, 3, 21}, {2004, 6, 5}, {2004, 10, 1}, {2034, 1, 19}};
    std::size_t i = 0;
    for (auto _ : state) {
        const int* d = days[i++ % 4];
        FaceTexts texts = faceTexts(d[0], d[1], d[2]);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_FaceTexts);

// A clock outside the lunar table: the Gregorian texts only.
void BM_FaceTextsOutsideTheTable(benchmark::State& state)
{
    for (auto _ : state) {
        FaceTexts texts = faceTexts(2051, 3, 1);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_FaceTextsOutsideTheTable);

LocalTime dayOf(int year, int month, int day)
{
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    return t;
}

// A repaint of the panel's page with the real skin: white fill, six texts, the header line, three bars.
void BM_FaceDraw(benchmark::State& state)
{
    const SkinPainter skin(VEZ_BIN_DIR);
    MonthFace face;
    face.recomputeTexts(dayOf(2034, 1, 19));
    face.layout(QRect(0, 0, kPanelWidth, kPanelHeight).adjusted(5, 5, -5, -5));
    QImage image(kPanelWidth, kPanelHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        face.draw(painter, skin);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FaceDraw)->Unit(benchmark::kMicrosecond);

// The first tick of a new day: the texts, the layout (the year name and lunar date fitted to their halves) and a
// repaint.
void BM_NewDayRecomputeLayoutDraw(benchmark::State& state)
{
    const SkinPainter skin(VEZ_BIN_DIR);
    MonthFace face;
    const QRect faceRect = QRect(0, 0, kPanelWidth, kPanelHeight).adjusted(5, 5, -5, -5);
    face.layout(faceRect);
    QImage image(kPanelWidth, kPanelHeight, QImage::Format_ARGB32_Premultiplied);
    int day = 0;
    for (auto _ : state) {
        face.recomputeTexts(dayOf(2033, 12, 1 + day++ % 31));
        QPainter painter(&image);
        face.draw(painter, skin);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_NewDayRecomputeLayoutDraw)->Unit(benchmark::kMicrosecond);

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
