// The find dialog runs its search on the user-interface thread and then fills its list, so a search must leave
// most of the dialog's budget (150 ms for the text search with its list painted, 100 ms for a calendar search
// over 1901-2050) to the list. The document is the one `vezdata sample --years 10 --contacts 2000` writes.

#include "calendar/calendarsearch.h"
#include "datalib/textsearch.h"
#include "tools/vezdata/sampledata.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace vez {

namespace {

PersonalDocument& sampleDocument()
{
    static PersonalDocument document = makeSampleDocument(10, 2000);
    return document;
}

// "e" is in every plan item's and every entry's markup ("time", "name"): the worst case, a hit per record.
// "虾" occurs nowhere as a whole character, so every record is built and scanned without a hit; "张" is a
// common surname, a search as a user makes it.
void textSearch(benchmark::State& state, const char* query)
{
    PersonalDocument& document = sampleDocument();
    std::size_t hits = 0;
    for (auto _ : state) {
        const std::vector<TextHit> found = findText(document, query);
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK_CAPTURE(textSearch, everyRecord, "e")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(textSearch, noRecord, "虾")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(textSearch, surname, "张")->Unit(benchmark::kMillisecond);

template <typename Search>
void calendarSearch(benchmark::State& state, Search search)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<std::string> found = search();
        rows = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_CycleDayWholeCalendar(benchmark::State& state)
{
    calendarSearch(state, [] { return findCycleDates({{}, {}, 0}, kFirstSearchYear, kLastSearchYear); });
}
BENCHMARK(BM_CycleDayWholeCalendar)->Unit(benchmark::kMillisecond);

void BM_CycleMonthWholeCalendar(benchmark::State& state)
{
    calendarSearch(state, [] { return findCycleDates({{}, 2, {}}, kFirstSearchYear, kLastSearchYear); });
}
BENCHMARK(BM_CycleMonthWholeCalendar)->Unit(benchmark::kMillisecond);

void BM_LunarDayWholeCalendar(benchmark::State& state)
{
    calendarSearch(state, [] { return findLunarDates({{}, {}, 15}, kFirstSearchYear, kLastSearchYear); });
}
BENCHMARK(BM_LunarDayWholeCalendar)->Unit(benchmark::kMillisecond);

// A typed end year at the integer limit costs what the calendar's last year does.
void BM_LunarDayToIntMax(benchmark::State& state)
{
    calendarSearch(state, [] { return findLunarDates({{}, {}, 15}, 1, INT_MAX); });
}
BENCHMARK(BM_LunarDayToIntMax)->Unit(benchmark::kMillisecond);

void BM_FestivalWholeCalendar(benchmark::State& state)
{
    calendarSearch(state, [] { return findSpecialDays("母亲节", kFirstSearchYear, kLastSearchYear); });
}
BENCHMARK(BM_FestivalWholeCalendar)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vez
