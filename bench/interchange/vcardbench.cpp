#include "datalib/personaldocument.h"
#include "interchange/vcard.h"
#include "tools/vezdata/sampledata.h"

#include <benchmark/benchmark.h>

#include <string>

namespace vez {

namespace {

// The speed reference: ten years of plans and 2000 contacts (with their 201 organizations).
const PersonalDocument& sampleBook()
{
    static const PersonalDocument kDocument = makeSampleDocument(10, 2000);
    return kDocument;
}

void exportSampleVCards(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = vcardText(sampleBook());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(exportSampleVCards)->Unit(benchmark::kMillisecond);

void importSampleVCards(benchmark::State& state)
{
    const std::string text = vcardText(sampleBook());
    for (auto _ : state) {
        ForeignRead read = readVCardText(text);
        benchmark::DoNotOptimize(read.document.addressBook.contacts.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(importSampleVCards)->Unit(benchmark::kMillisecond);

void splitFamilyNames(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& contact : sampleBook().addressBook.contacts)
            benchmark::DoNotOptimize(familyNameOf(contact->name));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * sampleBook().addressBook.contacts.size()));
}
BENCHMARK(splitFamilyNames);

}  // namespace

}  // namespace vez
