#include "calendar/holidaycalendar.h"
#include "datalib/contactentry.h"
#include "datalib/importantdayitem.h"
#include "platform/gui/songtifont.h"
#include "tools/vezdata/sampledata.h"
#include "widgets/monthcalendar.h"
#include "widgets/plannermonthgrid.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace vez {

namespace {

// The sample a user with ten years of daily plans and 2000 contacts would have (as `vezdata sample --years
// 10 --contacts 2000` writes it), and the main window's calendar over it, 240 x 180, in March 2026, marking the
// official holidays as the main window does.
struct Fixture {
    // `lunar`: every contact's dates recur by the lunar calendar, each a conversion of the day asked about.
    explicit Fixture(bool lunar = false)
        : document(makeSampleDocument(10, 2000)),
          image(240, 180, QImage::Format_ARGB32_Premultiplied)
    {
        if (lunar)
            for (const auto& contact : document.addressBook.contacts)
                for (const auto& day : contact->importantDays)
                    day->frequence = ImportantDayItem::Frequency::EveryLunarYear;
        calendar.resize(240, 180);
        auto owned = std::make_unique<PlannerMonthGrid>(document);
        owned->holidays = &HolidayCalendar::current();
        grid = owned.get();
        calendar.giveGrid(std::move(owned));
        calendar.setChosenDate(2026, 3, 14);
    }

    void paint()
    {
        calendar.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }

    PersonalDocument document;
    MonthCalendar calendar;
    PlannerMonthGrid* grid = nullptr;
    QImage image;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

Fixture& lunarFixture()
{
    static Fixture f(true);
    return f;
}

// A repaint of the shown month: the colours come from the month's index.
void BM_PaintSameMonth(benchmark::State& state)
{
    Fixture& f = fixture();
    f.calendar.setChosenDate(2026, 3, 14);
    f.paint();
    for (auto _ : state)
        f.paint();
}
BENCHMARK(BM_PaintSameMonth)->Unit(benchmark::kMillisecond);

// A repaint of October 2026, whose first week is all days off: ten cells carry a 休 or 班.
void BM_PaintHolidayMonth(benchmark::State& state)
{
    Fixture& f = fixture();
    f.calendar.setChosenDate(2026, 10, 14);
    f.paint();
    for (auto _ : state)
        f.paint();
    f.calendar.setChosenDate(2026, 3, 14);
}
BENCHMARK(BM_PaintHolidayMonth)->Unit(benchmark::kMillisecond);

// The first paint after an arrow: the new month's colours are worked out from the whole document.
void BM_PaintAfterMonthChange(benchmark::State& state)
{
    Fixture& f = fixture();
    int month = 1;
    for (auto _ : state) {
        f.calendar.setChosenDate(2026, month, 1);
        f.paint();
        month = month % 12 + 1;
    }
}
BENCHMARK(BM_PaintAfterMonthChange)->Unit(benchmark::kMillisecond);

// The same when the 2000 contacts' birthdays are all lunar anniversaries.
void BM_PaintAfterMonthChangeLunarBirthdays(benchmark::State& state)
{
    Fixture& f = lunarFixture();
    int month = 1;
    for (auto _ : state) {
        f.calendar.setChosenDate(2026, month, 1);
        f.paint();
        month = month % 12 + 1;
    }
}
BENCHMARK(BM_PaintAfterMonthChangeLunarBirthdays)->Unit(benchmark::kMillisecond);

// The first paint after a save: the document may have changed, so the index is built again.
void BM_PaintAfterDocumentChange(benchmark::State& state)
{
    Fixture& f = fixture();
    f.calendar.setChosenDate(2026, 3, 14);
    for (auto _ : state) {
        f.grid->documentChanged();
        f.paint();
    }
}
BENCHMARK(BM_PaintAfterDocumentChange)->Unit(benchmark::kMillisecond);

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
