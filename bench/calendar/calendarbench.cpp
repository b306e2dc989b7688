// Speed of the calendar engine over its whole range: the month views and the desktop calendar set a
// CalendarDate for every day they draw, and the find dialog sweeps decades of lunar dates.

#include "calendar/calendarbase.h"
#include "calendar/calendardate.h"
#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace vez {

namespace {

std::vector<vez::CivilDate> everyDay()
{
    std::vector<vez::CivilDate> days;
    for (int number = 0; number <= CalendarBase::kLastDayNumber; ++number)
        days.push_back(vez::civilFromDayNumber(number));
    return days;
}

// Setting a CalendarDate from a Gregorian date for every day 1901-2050.
void setEveryGregorianDay(benchmark::State& state)
{
    const std::vector<vez::CivilDate> days = everyDay();
    CalendarDate date;
    for (auto _ : state) {
        for (const vez::CivilDate& day : days)
            benchmark::DoNotOptimize(date.setDate(CalendarDate::Kind::Gregorian, day.year, day.month, day.day));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.size()));
}
BENCHMARK(setEveryGregorianDay)->Unit(benchmark::kMillisecond);

// The same days set from their lunar dates.
void setEveryLunarDay(benchmark::State& state)
{
    std::vector<vez::CivilDate> lunarDays;
    CalendarDate date;
    for (const vez::CivilDate& day : everyDay()) {
        date.setDate(CalendarDate::Kind::Gregorian, day.year, day.month, day.day);
        lunarDays.push_back({date.lunarYear(), date.lunarMonth(), date.lunarDay()});
    }
    for (auto _ : state) {
        for (const vez::CivilDate& day : lunarDays)
            benchmark::DoNotOptimize(date.setDate(CalendarDate::Kind::Lunar, day.year, day.month, day.day));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lunarDays.size()));
}
BENCHMARK(setEveryLunarDay)->Unit(benchmark::kMillisecond);

// What a month grid cell and the date header need per day beyond the conversion: festivals and cell text.
void dayTextsForEveryDay(benchmark::State& state)
{
    const std::vector<vez::CivilDate> days = everyDay();
    CalendarDate date;
    for (auto _ : state) {
        for (const vez::CivilDate& day : days) {
            date.setDate(CalendarDate::Kind::Gregorian, day.year, day.month, day.day);
            benchmark::DoNotOptimize(date.festivalText(CalendarDate::FestivalText::FestivalsAndSolarTerm));
            benchmark::DoNotOptimize(vez::cellLunarText(date));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.size()));
}
BENCHMARK(dayTextsForEveryDay)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vez
