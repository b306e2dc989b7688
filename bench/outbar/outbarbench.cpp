#include "platform/gui/songtifont.h"
#include "widgets/cgfxoutbarctrl.h"

#include <QApplication>
#include <QImage>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace vez {

namespace {

QTreeWidget* filledTree(QWidget* parent, const QString& prefix, int count)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < count; ++i)
        items.append(new QTreeWidgetItem(QStringList{prefix + QString::number(i)}));
    tree->addTopLevelItems(items);
    tree->sortItems(0, Qt::AscendingOrder);
    return tree;
}

// The address book's bar, 210 x 600 as a large panel makes it, with 2000 contacts and 500 organizations,
// on a window that is shown (off the screen) so that folders slide.
struct Fixture {
    Fixture() : image(210, 600, QImage::Format_ARGB32_Premultiplied)
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(230, 620);
        bar = new CGfxOutBarCtrl(&window);
        bar->setGeometry(10, 10, 210, 600);
        bar->addFolder("个人", filledTree(bar, QStringLiteral("contact "), 2000));
        bar->addFolder("组织", filledTree(bar, QStringLiteral("organization "), 500));
        window.show();
        QApplication::processEvents();
    }

    void paint()
    {
        bar->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }

    QWidget window;
    CGfxOutBarCtrl* bar = nullptr;
    QImage image;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// A repaint of the bar: the headers and the open tree's visible rows.
void BM_OutBarPaint(benchmark::State& state)
{
    Fixture& f = fixture();
    f.bar->setSlide(false);
    f.bar->setOpenFolder(0);
    for (auto _ : state)
        f.paint();
}
BENCHMARK(BM_OutBarPaint)->Unit(benchmark::kMillisecond);

// A header click without the slide: the other tree placed and shown, and the bar painted.
void BM_OutBarOpenFolderAtOnce(benchmark::State& state)
{
    Fixture& f = fixture();
    f.bar->setSlide(false);
    for (auto _ : state) {
        f.bar->setOpenFolder(1 - f.bar->openFolder());
        f.paint();
    }
}
BENCHMARK(BM_OutBarOpenFolderAtOnce)->Unit(benchmark::kMillisecond);

// What a slide costs the thread besides its frames' delays: the pictures of the old and the new tree at its
// start, and one frame painted.
void BM_OutBarSlideStartAndFrame(benchmark::State& state)
{
    Fixture& f = fixture();
    f.bar->setSlide(true);
    for (auto _ : state) {
        f.bar->setOpenFolder(1 - f.bar->openFolder());
        f.paint();
    }
    f.bar->setSlide(false);
}
BENCHMARK(BM_OutBarSlideStartAndFrame)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    using namespace vez;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vez::installSongtiSubstitution();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
