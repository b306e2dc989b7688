// The alarm check runs on the desktop calendar's user-interface thread, and today's events are reloaded there
// after every change the organizer saves; both must stay far below what the user could notice. The targets:
// matching a minute against 10,000 alarms and a day of 500 timed to-dos under 1 ms; a reload of today's events
// from the sample data file of `vezdata sample --years 10 --contacts 2000` under 60 ms.

#include "datalib/clockalarm.h"
#include "datalib/datastore.h"
#include "datalib/personaldocument.h"
#include "desktop/alarmcheck.h"
#include "desktop/deskalarms.h"
#include "desktop/todayeventsource.h"
#include "platform/core/datafile.h"
#include "platform/core/fakeclock.h"
#include "tools/vezdata/sampledata.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace vez {

namespace {

AlarmItem makeAlarm(int index)
{
    AlarmItem item;
    item.hour = index % 24;
    item.minute = (index * 7) % 60;
    item.day = index % 31 + 1;
    item.dayOfWeek = index % 7 + 1;
    item.text = "提醒事项 " + std::to_string(index);
    return item;
}

// 10,000 alarms in the three matched lists and 500 timed to-dos for 2026/12/12, none at 13:31 so that every
// scan runs to its end, plus one of each kind at 13:32, a minute with a notice to make.
struct Day {
    AlarmSchedule schedule;
    TodayEventList today;

    Day()
    {
        for (int i = 0; i < 10000; ++i) {
            AlarmItem item = makeAlarm(i);
            if (item.hour == 13 && item.minute == 31)
                item.minute = 30;
            (i % 3 == 0 ? schedule.perDay : i % 3 == 1 ? schedule.perWeek : schedule.perMonth).push_back(item);
        }
        for (AlarmKind kind : {AlarmKind::Daily, AlarmKind::Weekly, AlarmKind::Monthly}) {
            AlarmItem due = makeAlarm(0);
            due.hour = 13;
            due.minute = 32;
            due.day = 12;
            due.dayOfWeek = 7;  // 2026/12/12 is a Saturday
            schedule.list(kind).insert(schedule.list(kind).begin(), due);
        }
        PersonalDocument document;
        PlanNode* plan = document.plan.AddDay(2026, 12, 12);
        for (int i = 0; i < 500; ++i) {
            ToDoItem* todo = plan->todos.appendNew();
            todo->title = "待办 " + std::to_string(i);
            todo->detail = "细节";
            todo->time = DateTimeValue(2026, 12, 12, i % 24, i % 60 == 31 ? 33 : i % 60, 0);
        }
        today = TodayEventList::forDay(document, 2026, 12, 12);
    }
};

const Day& day()
{
    static const Day kInstance;
    return kInstance;
}

void BM_MatchMinuteWithNothingDue(benchmark::State& state)
{
    const LocalTime minute = FakeClock(2026, 12, 12, 13, 31, 0).now();
    for (auto _ : state) {
        TodayEventList due = dueInMinute(day().schedule, day().today, minute);
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(BM_MatchMinuteWithNothingDue)->Unit(benchmark::kMicrosecond);

void BM_MatchMinuteWithANotice(benchmark::State& state)
{
    const LocalTime minute = FakeClock(2026, 12, 12, 13, 32, 0).now();
    for (auto _ : state) {
        TodayEventList due = dueInMinute(day().schedule, day().today, minute);
        std::string text = due.toText();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_MatchMinuteWithANotice)->Unit(benchmark::kMicrosecond);

// The ticks between minutes: nine of every ten in a second, 599 of every 600 in a minute.
void BM_TickInsideAMinute(benchmark::State& state)
{
    AlarmCheck check(day().schedule, day().today);
    LocalTime now = FakeClock(2026, 12, 12, 13, 31, 5).now();
    check.tick(now);
    for (auto _ : state) {
        AlarmTickResult result = check.tick(now);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_TickInsideAMinute)->Unit(benchmark::kNanosecond);

struct SampleFile {
    std::string directory;
    std::string path;

    SampleFile()
    {
        char pattern[] = "/tmp/vez-alarms-bench-XXXXXX";
        directory = mkdtemp(pattern);
        path = directory + "/PersonalData.dat";
        (void)vez::writeDataFile(path, DataStore::encipher(makeSampleDocument(10, 2000).WriteText()));
    }
    ~SampleFile()
    {
        unlink(path.c_str());
        rmdir(directory.c_str());
    }
};

const SampleFile& sampleFile()
{
    static const SampleFile kInstance;
    return kInstance;
}

void BM_ReloadTodayEvents(benchmark::State& state)
{
    TodayEventSource source(sampleFile().path);
    const LocalTime now = FakeClock(2026, 5, 20, 9, 0, 0).now();
    for (auto _ : state) {
        if (source.reload(now) != DataStore::LoadStatus::Loaded)
            state.SkipWithError("the sample file was not read");
        benchmark::DoNotOptimize(source.events());
    }
    state.counters["importantDays"] = static_cast<double>(source.events().importantDays.size());
    state.counters["planItems"] =
        source.events().dayPlan ? static_cast<double>(source.events().dayPlan->todos.size()) : 0.0;
}
BENCHMARK(BM_ReloadTodayEvents)->Unit(benchmark::kMillisecond);

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Memory over a week of the desktop calendar's life: ticks ten times a second, today's events reloaded every
// hour from the sample file (the organizer saving) and at each midnight, the alarms reloaded every hour, a
// daily alarm every quarter of an hour whose notice goes out (to no viewer: each comes back as unavailable).
// The growth is counted from the end of the first day, when every cache has its size.
void BM_SevenDays(benchmark::State& state)
{
    const std::string directory = sampleFile().directory;
    AlarmSchedule schedule;
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = 0; minute < 60; minute += 15)
            schedule.perDay.push_back(makeAlarm(hour * 60 + minute));
    for (std::size_t i = 0; i < schedule.perDay.size(); ++i) {
        schedule.perDay[i].hour = static_cast<int>(i / 4);
        schedule.perDay[i].minute = static_cast<int>(i % 4 * 15);
    }
    const std::string alarmFile = directory + "/ClockAlarm.xml";
    (void)schedule.save(alarmFile);

    FakeClock clock(2026, 5, 18, 0, 0, 0);
    LocalClock::install(&clock);
    long notices = 0;
    long firstDayKiB = 0;
    for (auto _ : state) {
        DeskAlarms alarms(directory, [] { return CompanionPlacement{QRect(0, 0, 400, 240), PanelSide::Right}; });
        QObject::connect(&alarms, &DeskAlarms::noticeUnavailable, [&] { ++notices; });
        alarms.chime().setAudioOutputCheck([] { return false; });
        alarms.start();
        for (int day = 0; day < 7; ++day) {
            for (int second = 0; second < 86400; ++second, clock.advanceSeconds(1)) {
                LocalTime now = clock.now();
                if (now.minute == 30 && now.second == 0) {
                    alarms.reloadTodayEvents();
                    (void)alarms.reloadAlarms();
                }
                for (int tenth = 0; tenth < 10; ++tenth) {
                    now.milliseconds = tenth * 100;
                    alarms.tick(now);
                }
            }
            if (day == 0)
                firstDayKiB = residentKiB();
        }
    }
    LocalClock::install(nullptr);
    unlink(alarmFile.c_str());
    state.counters["notices"] = static_cast<double>(notices);
    state.counters["rssGrowthKiB"] = static_cast<double>(residentKiB() - firstDayKiB);
}
BENCHMARK(BM_SevenDays)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    // The reload's retry timer needs an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
