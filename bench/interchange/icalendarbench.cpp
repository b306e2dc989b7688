// iCalendar export and import of the 10-year, 2000-contact sample (the organizer's 导出数据 / 导入数据 in the
// .ics format): the export must stay under half a second, and reading the organizer's own export back under
// one. The document is made once; only the conversion is timed.

#include "interchange/icalendar.h"
#include "tools/vezdata/sampledata.h"

#include <benchmark/benchmark.h>

#include <string>

namespace vez {

namespace {

const PersonalDocument& sample()
{
    static const PersonalDocument kDocument = makeSampleDocument(10, 2000);
    return kDocument;
}

void BM_CalendarExport(benchmark::State& state)
{
    const PersonalDocument& document = sample();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = calendarText(document);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CalendarExport)->Unit(benchmark::kMillisecond);

void BM_CalendarImport(benchmark::State& state)
{
    const std::string text = calendarText(sample());
    for (auto _ : state) {
        ForeignRead read = readCalendarText(text);
        benchmark::DoNotOptimize(read.document.plan.years.size());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CalendarImport)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vez
