// The import of another program's files as "导入数据" and `vezdata import` run it after the file is chosen: the
// file read and checked, its format told, its records read and merged item by item. The files are the 10-year,
// 2000-contact sample's own iCalendar and vCard exports (`vezdata sample --years 10 --contacts 2000`), imported
// into an empty document and into the sample itself (where everything is already there: every item is looked
// up and skipped). Target: under 1 s each.

#include "datalib/dataexchange.h"
#include "interchange/exchangefile.h"
#include "tools/vezdata/sampledata.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace vez {

namespace {

struct Files {
    std::string directory;
    std::string sampleText;
    std::string calendar;
    std::string cards;

    Files()
    {
        char pattern[] = "/tmp/vez-interchange-bench-XXXXXX";
        directory = mkdtemp(pattern);
        calendar = directory + "/sample.ics";
        cards = directory + "/sample.vcf";
        const PersonalDocument sample = makeSampleDocument(10, 2000);
        sampleText = sample.WriteText();
        (void)exportExchange(sample, ExchangeFormat::ICalendar, calendar, {});
        (void)exportExchange(sample, ExchangeFormat::VCard, cards, {});
    }
    ~Files() { std::filesystem::remove_all(directory); }
};

const Files& files()
{
    static const Files kInstance;
    return kInstance;
}

enum class Into { Empty, Sample };

void importFile(benchmark::State& state, const std::string& file, Into into)
{
    std::size_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PersonalDocument document =
            into == Into::Sample ? readImportText(files().sampleText).document : PersonalDocument();
        state.ResumeTiming();
        ExchangeRead read = readExchangeFile(file);
        const ImportCounts counts = mergeExchange(document, read);
        added = counts.planItems + counts.dates + counts.contacts + counts.organizations;
        benchmark::DoNotOptimize(document);
        state.PauseTiming();
        // The document goes while the clock is stopped: freeing it is no part of the import.
        document = PersonalDocument();
        state.ResumeTiming();
    }
    state.counters["added"] = static_cast<double>(added);
}

void BM_ImportCalendarIntoEmpty(benchmark::State& state)
{
    importFile(state, files().calendar, Into::Empty);
}
BENCHMARK(BM_ImportCalendarIntoEmpty)->Unit(benchmark::kMillisecond);

void BM_ImportCalendarIntoSample(benchmark::State& state)
{
    importFile(state, files().calendar, Into::Sample);
}
BENCHMARK(BM_ImportCalendarIntoSample)->Unit(benchmark::kMillisecond);

void BM_ImportCardsIntoEmpty(benchmark::State& state)
{
    importFile(state, files().cards, Into::Empty);
}
BENCHMARK(BM_ImportCardsIntoEmpty)->Unit(benchmark::kMillisecond);

void BM_ImportCardsIntoSample(benchmark::State& state)
{
    importFile(state, files().cards, Into::Sample);
}
BENCHMARK(BM_ImportCardsIntoSample)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vez
