#include "datalib/datastore.h"
#include "organizer/mainwindow.h"
#include "platform/core/fakeclock.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "skin/skinpainter.h"
#include "tools/vezdata/sampledata.h"
#include "widgets/monthcalendar.h"
#include "widgets/monthgrid.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace vez {

namespace {

// The data file a user with ten years of daily plans and 2000 contacts would have (what `vezdata sample
// --years 10 --contacts 2000` writes), in a program directory of its own, loaded into the data store; the
// clock stands on a day of the sample's last year, so the panels show full plans.
struct Fixture {
    Fixture() : clock(2026, 3, 14, 9, 0, 0), skin(VEZ_BIN_DIR), image(750, 550, QImage::Format_ARGB32_Premultiplied)
    {
        vez::LocalClock::install(&clock);
        vez::registerResourceBundle(vez::resourceBundlePath(VEZ_BIN_DIR));
        DataStore::Instance().Load(dataPath());
        DataStore::Instance().document = makeSampleDocument(10, 2000);
        DataStore::Instance().Save();
        loadFresh();
    }

    std::string dataPath() const { return directory.path().toStdString() + "/PersonalData.dat"; }

    // The store as a start-up leaves it: the file read and parsed into a new document.
    void loadFresh()
    {
        DataStore::deleteInstance();
        DataStore::Instance().Load(dataPath());
    }

    void paint(QWidget& window)
    {
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }

    OwnedList<ToDoItem>& dayList()
    {
        PlanNode* day = DataStore::Instance().document.plan.FindNode(2026, 3, 14);
        return day->todos;
    }

    vez::FakeClock clock;
    QTemporaryDir directory;
    SkinPainter skin;
    QImage image;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Start-up after the window system is up: read, decipher and parse the data file.
void BM_LoadDataFile(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        f.loadFresh();
}
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMillisecond);

// The rest of start-up: the main window built on the loaded document (buttons, calendar, six panels pointed
// at today's plans) and painted once, children included.
void BM_MainWindowFirstPaint(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        auto window = std::make_unique<MainWindow>(QRect(0, 0, 750, 550), &f.skin);
        f.paint(*window);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowFirstPaint)->Unit(benchmark::kMillisecond);

// The change report every completed edit ends in, as far as the user waits for it: the document's text taken
// and handed to the saving thread, the panels refreshed. With and without the repaint that follows it. The
// save itself is waited for between the reports, outside the measured time, as between a user's edits.
void BM_ChangeReport(benchmark::State& state)
{
    Fixture& f = fixture();
    MainWindow window(QRect(0, 0, 750, 550), &f.skin);
    f.paint(window);
    for (auto _ : state) {
        window.reportChange();
        if (state.range(0))
            f.paint(window);
        state.PauseTiming();
        window.finishSaves();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeReport)->Arg(0)->Arg(1)->ArgNames({"repaint"})->Unit(benchmark::kMillisecond);

// A change of the chosen date as the user makes it: a press on the calendar (a day of another week, or the
// right arrow, which also moves the month and works out its colours again), the posted change handled (the
// header told, the panels pointed at the new date's lists), and the window painted: the header, the grid
// and the six panels. A date change should take well under a frame (16 ms).
void BM_DateChange(benchmark::State& state)
{
    Fixture& f = fixture();
    MainWindow window(QRect(0, 0, 750, 550), &f.skin);
    f.paint(window);
    MonthCalendar* calendar = window.calendar();
    const bool arrow = state.range(0) != 0;
    int day = 14;
    for (auto _ : state) {
        QPoint point;
        if (arrow) {
            point = calendar->header().rightArrowZone().center();
        } else {
            day = day == 14 ? 23 : 14;
            point = vez::monthGridDayCell(calendar->grid()->rect, calendar->grid()->firstWeekday(), day).center();
        }
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), calendar->mapToGlobal(QPointF(point)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(calendar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), calendar->mapToGlobal(QPointF(point)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(calendar, &release);
        // The calendar posts its change; the window takes it from the event queue.
        QCoreApplication::processEvents();
        f.paint(window);
        if (arrow && calendar->chosenYear() >= 2026 && calendar->chosenMonth() == 12) {
            state.PauseTiming();
            calendar->setChosenDate(2016, 1, 14);
            window.refresh();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DateChange)->Arg(0)->Arg(1)->ArgNames({"month"})->Unit(benchmark::kMillisecond);

// Where a save's time goes: the document text, the cipher, and the whole save (the text, the cipher, a
// temporary file written and synced, renamed over the data file).
void BM_SaveDocumentText(benchmark::State& state)
{
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(DataStore::Instance().document.WriteText());
}
BENCHMARK(BM_SaveDocumentText)->Unit(benchmark::kMillisecond);

void BM_SaveEncipher(benchmark::State& state)
{
    fixture();
    const std::string text = DataStore::Instance().document.WriteText();
    state.counters["bytes"] = double(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(DataStore::encipher(text));
}
BENCHMARK(BM_SaveEncipher)->Unit(benchmark::kMillisecond);

void BM_SaveWhole(benchmark::State& state)
{
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(DataStore::Instance().Save());
}
BENCHMARK(BM_SaveWhole)->Unit(benchmark::kMillisecond);

// The change report at the sizes of the measured data files (what `vezdata sample --years N --contacts M`
// writes, from ten years and 2000 contacts to a hundred years and 20,000): the user's click on "保存" in an
// editor ends in it, and the window repainted; the save on the saving thread is waited for between the
// clicks, outside the measured time. Each size is loaded as a start-up loads it; the ten-year fixture is put
// back afterwards for the benchmarks that follow.
const std::string& sampleFile(int years, int contacts)
{
    static std::map<std::pair<int, int>, std::pair<std::unique_ptr<QTemporaryDir>, std::string>> files;
    auto& entry = files[{years, contacts}];
    if (!entry.first) {
        entry.first = std::make_unique<QTemporaryDir>();
        entry.second = entry.first->path().toStdString() + "/PersonalData.dat";
        DataStore::deleteInstance();
        DataStore::Instance().Load(entry.second);
        DataStore::Instance().document = makeSampleDocument(years, contacts);
        DataStore::Instance().Save();
    }
    return entry.second;
}

void BM_ChangeReportAtSize(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::string& path = sampleFile(int(state.range(0)), int(state.range(1)));
    DataStore::deleteInstance();
    DataStore::Instance().Load(path);
    state.counters["fileMB"] = double(std::filesystem::file_size(path)) / 1e6;
    {
        MainWindow window(QRect(0, 0, 750, 550), &f.skin);
        f.paint(window);
        for (auto _ : state) {
            window.reportChange();
            f.paint(window);
            state.PauseTiming();
            window.finishSaves();
            state.ResumeTiming();
        }
    }
    f.loadFresh();
}
// The part of the change report that grows with the data: the document's text, written on the user-interface
// thread into storage that a text of the same document had before.
void BM_DocumentTextAtSize(benchmark::State& state)
{
    fixture();
    const std::string& path = sampleFile(int(state.range(0)), int(state.range(1)));
    DataStore::deleteInstance();
    DataStore::Instance().Load(path);
    std::string text;
    for (auto _ : state) {
        text.clear();
        DataStore::Instance().document.appendText(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["textMB"] = double(text.size()) / 1e6;
    fixture().loadFresh();
}
BENCHMARK(BM_DocumentTextAtSize)
    ->Args({10, 2000})
    ->Args({50, 2000})
    ->Args({100, 2000})
    ->Args({100, 20000})
    ->ArgNames({"years", "contacts"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ChangeReportAtSize)
    ->Args({10, 2000})
    ->Args({50, 2000})
    ->Args({100, 2000})
    ->Args({100, 20000})
    ->ArgNames({"years", "contacts"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    using namespace vez;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window registers its title for other programs: keep it away from an organizer running here.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    vez::installSongtiSubstitution();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
