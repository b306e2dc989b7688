#include "datalib/datastore.h"
#include "organizer/addressbook/bookpanel.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "skin/skinpainter.h"
#include "tools/vezdata/sampledata.h"
#include "widgets/inputpaperview.h"

#include <QApplication>
#include <QImage>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace vez {

namespace {

// The document a user with ten years of daily plans and 2000 contacts would have (what `vezdata sample
// --years 10 --contacts 2000` writes), with the skin and the resource bundle the program uses.
struct Fixture {
    Fixture() : skin(VEZ_BIN_DIR), image(640, 460, QImage::Format_ARGB32_Premultiplied)
    {
        vez::registerResourceBundle(vez::resourceBundlePath(VEZ_BIN_DIR));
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

// "通讯录" pressed: the panel built over the document (2000 contacts sorted by pinyin into the first tree, the
// organizations into the second) and painted once, children included. The goal is under 150 ms.
void BM_OpenAddressBook(benchmark::State& state)
{
    Fixture& f = fixture();
    state.counters["contacts"] = double(DataStore::Instance().document.addressBook.contacts.size());
    for (auto _ : state) {
        auto panel = std::make_unique<BookPanel>(BookPanel::kAddressBookMode, DataStore::Instance().document, &f.skin);
        panel->show();
        f.paint(*panel);
        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAddressBook)->Unit(benchmark::kMillisecond);

// A contact chosen in the tree: its detail page built and the panel painted again. The goal is a frame
// (16 ms).
void BM_SelectContact(benchmark::State& state)
{
    Fixture& f = fixture();
    BookPanel panel(BookPanel::kAddressBookMode, DataStore::Instance().document, &f.skin);
    panel.show();
    f.paint(panel);
    QTreeWidget* tree = panel.tree(0);
    int row = 0;
    for (auto _ : state) {
        row = (row + 997) % tree->topLevelItemCount();
        tree->setCurrentItem(tree->topLevelItem(row));
        f.paint(panel);
    }
}
BENCHMARK(BM_SelectContact)->Unit(benchmark::kMillisecond);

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
