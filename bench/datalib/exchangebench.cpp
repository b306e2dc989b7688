// Export and import of the whole data set. The data is the one `vezdata sample --years 10 --contacts 2000`
// writes; the import measures what the organizer's "导入数据" does after the dialog: read and check the file,
// merge, and save the data file (the save included, since the window saves at once). Targets: export under
// 100 ms, the sample's own export imported into the sample under 0.5 s, 20,000 contacts under 1 s.

#include "datalib/dataexchange.h"
#include "datalib/datastore.h"
#include "platform/core/datafile.h"
#include "tools/vezdata/sampledata.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace vez {

namespace {

struct Files {
    std::string directory;
    std::string data;
    std::string sampleExport;
    std::string contactsExport;
    std::string dataBytes;

    Files()
    {
        char pattern[] = "/tmp/vez-exchange-bench-XXXXXX";
        directory = mkdtemp(pattern);
        data = directory + "/PersonalData.dat";
        sampleExport = directory + "/sample.xml";
        contactsExport = directory + "/contacts.xml";
        const PersonalDocument sample = makeSampleDocument(10, 2000);
        dataBytes = DataStore::encipher(sample.WriteText());
        (void)writeDataFile(data, dataBytes);
        (void)exportDocument(sample, sampleExport, data);
        // 20,000 contacts and nothing else, none of them in the sample.
        PersonalDocument contacts;
        PersonalDocument many = makeSampleDocument(1, 20000);
        for (auto& contact : many.addressBook.contacts) {
            contact->name += "（导入）";
            contacts.addressBook.contacts.push_back(std::move(contact));
        }
        (void)exportDocument(contacts, contactsExport, data);
    }
    ~Files() { std::filesystem::remove_all(directory); }
};

const Files& files()
{
    static const Files kInstance;
    return kInstance;
}

void BM_ExportText(benchmark::State& state)
{
    DataStore store;
    (void)store.Load(files().data);
    for (auto _ : state)
        benchmark::DoNotOptimize(exportText(store.document));
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

// The text written through a temporary file, flushed to disk and renamed.
void BM_ExportToFile(benchmark::State& state)
{
    DataStore store;
    (void)store.Load(files().data);
    const std::string target = files().directory + "/out.xml";
    for (auto _ : state)
        benchmark::DoNotOptimize(exportDocument(store.document, target, files().data).ok());
}
BENCHMARK(BM_ExportToFile)->Unit(benchmark::kMillisecond);

void importInto(benchmark::State& state, const std::string& file)
{
    for (auto _ : state) {
        state.PauseTiming();
        DataStore store;
        (void)store.Load(files().data);
        state.ResumeTiming();
        ImportFile read = readImportFile(file);
        const ImportCounts counts = mergeDocument(store.document, std::move(read.document));
        if (counts.addedAnything())
            benchmark::DoNotOptimize(store.Save().ok());
        state.PauseTiming();
        (void)writeDataFile(files().data, files().dataBytes);
        state.ResumeTiming();
    }
}

// Everything skipped: the worst case of the key look-ups, nothing to save.
void BM_ImportSampleIntoItself(benchmark::State& state)
{
    importInto(state, files().sampleExport);
}
BENCHMARK(BM_ImportSampleIntoItself)->Unit(benchmark::kMillisecond);

// 20,000 new contacts beside the sample's 2,000, and the save of the larger file.
void BM_Import20000Contacts(benchmark::State& state)
{
    importInto(state, files().contactsExport);
}
BENCHMARK(BM_Import20000Contacts)->Unit(benchmark::kMillisecond);

// The sample's export into an empty data file: every record added, the whole file saved.
void BM_ImportSampleIntoEmpty(benchmark::State& state)
{
    const std::string empty = files().directory + "/Empty.dat";
    for (auto _ : state) {
        state.PauseTiming();
        (void)writeDataFile(empty, DataStore::encipher(PersonalDocument().WriteText()));
        DataStore store;
        (void)store.Load(empty);
        state.ResumeTiming();
        ImportFile read = readImportFile(files().sampleExport);
        mergeDocument(store.document, std::move(read.document));
        benchmark::DoNotOptimize(store.Save().ok());
    }
}
BENCHMARK(BM_ImportSampleIntoEmpty)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vez

BENCHMARK_MAIN();
