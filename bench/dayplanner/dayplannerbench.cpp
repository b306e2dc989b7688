#include "organizer/planner/daylist.h"
#include "organizer/planner/planlist.h"
#include "platform/gui/songtifont.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace vez {

namespace {

// A title long enough to need both lines of an entry and to be clipped on the second.
const std::string kLongTitle =
    "与客户讨论下一季度的计划书并整理会议纪要，发给所有参加会议的同事，再约下一次会议的时间和地点";

std::unique_ptr<ToDoItem> item(const std::string& title, int hour, int minute)
{
    auto todo = std::make_unique<ToDoItem>();
    todo->title = title;
    todo->time.hour = hour;
    todo->time.minute = minute;
    return todo;
}

// Ten untimed entries and an item in every half-hour row of a day panel at the default window size, and a
// plan of 200 long entries in a side panel.
struct Fixture {
    Fixture() : image(360, 250, QImage::Format_ARGB32_Premultiplied)
    {
        for (int i = 0; i < 10; ++i)
            dayItems.push_back(item(kLongTitle, -1, -1));
        for (int row = 0; row < 48; ++row)
            dayItems.push_back(item(kLongTitle, row / 2, row % 2 * 30));
        for (int i = 0; i < 200; ++i)
            planItems.push_back(item(kLongTitle, -1, -1));
        dayList.resize(360, 250);
        dayList.setContent(&dayItems);
        planList.resize(360, 250);
        planList.setContent(&planItems);
    }

    OwnedList<ToDoItem> dayItems;
    OwnedList<ToDoItem> planItems;
    DayList dayList;
    PlanList planList;
    QImage image;
};

Fixture& fixture()
{
    static Fixture* f = new Fixture;
    return *f;
}

void BM_PaintDayList(benchmark::State& state)
{
    Fixture& f = fixture();
    f.dayList.onScroll(vez::ScrollCode::ThumbPosition, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.dayList.render(&f.image);
        benchmark::DoNotOptimize(f.image.constBits());
    }
}
BENCHMARK(BM_PaintDayList)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_PaintPlanList(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.planList.render(&f.image);
        benchmark::DoNotOptimize(f.image.constBits());
    }
}
BENCHMARK(BM_PaintPlanList)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    using namespace vez;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    vez::installSongtiSubstitution();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
