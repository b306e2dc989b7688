#include "datalib/datastore.h"
#include "organizer/find/finddialog.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "skin/skinpainter.h"
#include "tools/vezdata/sampledata.h"
#include "widgets/inputpaperview.h"

#include <QApplication>
#include <QImage>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace vez {

namespace {

// The document of a user with ten years of daily plans and 2000 contacts (what `vezdata sample --years 10
// --contacts 2000` writes), the form configuration and icons of the resource bundle, and the skin.
struct Fixture {
    Fixture() : skin(VEZ_BIN_DIR), image(560, 480, QImage::Format_ARGB32_Premultiplied)
    {
        vez::registerResourceBundle(vez::resourceBundlePath(VEZ_BIN_DIR));
        DataStore::Instance().LoadConfig(vez::configurationText().value_or(std::string()));
        DataStore::Instance().document = makeSampleDocument(10, 2000);
    }

    void paint(QWidget& window)
    {
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }

    SkinPainter skin;
    QImage image;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// "开始查找" on the text page with a one-letter query found in nearly every record's markup text (the element
// names hold it): the search, the result list filled with every hit, and the dialog painted once. The worst
// case of the text search; the goal is under 150 ms.
void BM_FindOneLetterEverywhere(benchmark::State& state)
{
    Fixture& f = fixture();
    FindDialog dialog(DataStore::Instance().document, &f.skin);
    dialog.show();
    dialog.page()->SetCellText("查找目标：", 0, "e");
    for (auto _ : state) {
        dialog.search();
        f.paint(dialog);
    }
    state.counters["rows"] = double(dialog.results()->topLevelItemCount());
}
BENCHMARK(BM_FindOneLetterEverywhere)->Unit(benchmark::kMillisecond);

// The lunar page with only the day name 甲子 over 1901-2050: every 甲子 day of 150 years listed and painted.
// The goal is under 100 ms.
void BM_FindCycleDayOverTheWholeRange(benchmark::State& state)
{
    Fixture& f = fixture();
    FindDialog dialog(DataStore::Instance().document, &f.skin);
    dialog.show();
    dialog.setSearchType("农历日期");
    dialog.page()->SetCellText("干支日期：", 2, "甲子日");
    dialog.page()->SetCellText("起始年：", 0, "1901年");
    dialog.page()->SetCellText("截止年：", 0, "2050年");
    for (auto _ : state) {
        dialog.search();
        f.paint(dialog);
    }
    state.counters["rows"] = double(dialog.results()->topLevelItemCount());
}
BENCHMARK(BM_FindCycleDayOverTheWholeRange)->Unit(benchmark::kMillisecond);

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
