// The organizer loads its data file once at start-up and saves it whole after every change, so both must stay
// close to the cost of the cipher itself. The file is the one `vezdata sample --years 10 --contacts 2000`
// writes (several MB of text). The baselines run nettle alone over the same number of bytes. The peak memory
// of a load is measured outside, on `vezdata stats` of the same file under /usr/bin/time -v.

#include "datalib/datastore.h"
#include "datalib/markupnode.h"
#include "platform/core/datafile.h"
#include "tools/vezdata/sampledata.h"

#include <benchmark/benchmark.h>
#include <nettle/blowfish.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace vez {

namespace {

struct Sample {
    std::string directory;
    std::string path;
    std::string text;
    std::string file;

    Sample()
    {
        char pattern[] = "/tmp/vez-datalib-bench-XXXXXX";
        directory = mkdtemp(pattern);
        path = directory + "/PersonalData.dat";
        text = makeSampleDocument(10, 2000).WriteText();
        file = DataStore::encipher(text);
        vez::writeDataFile(path, file);
    }
    ~Sample()
    {
        unlink(path.c_str());
        rmdir(directory.c_str());
    }
};

const Sample& sample()
{
    static const Sample kInstance;
    return kInstance;
}

void nettleAlone(benchmark::State& state, bool encipher)
{
    const std::string& bytes = encipher ? sample().text : sample().file;
    const std::size_t length = bytes.size() / 8 * 8;
    std::string out(length, '\0');
    const std::string_view key = DataStore::kCipherKey;
    for (auto _ : state) {
        blowfish_ctx context;
        blowfish_set_key(&context, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
        auto* target = reinterpret_cast<std::uint8_t*>(out.data());
        const auto* source = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (encipher)
            blowfish_encrypt(&context, length, target, source);
        else
            blowfish_decrypt(&context, length, target, source);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * length));
}

void BM_NettleDecipher(benchmark::State& state)
{
    nettleAlone(state, false);
}
BENCHMARK(BM_NettleDecipher)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state)
{
    const Sample& data = sample();
    for (auto _ : state) {
        auto store = std::make_unique<DataStore>();
        store->Load(data.path);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.file.size()));
    state.counters["text_MB"] = static_cast<double>(data.text.size()) / 1e6;
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// The two steps of a load after the cipher: the markup tree of the deciphered text, and the records read from
// it. Each tree is deleted, outside the timing, only after the next one is read, as in a whole load the records
// stand above the tree in the heap: a freed tree at the top of the heap would be handed back to the system and
// the next one would start on fresh pages.
void BM_LoadParseOnly(benchmark::State& state)
{
    const std::string plain = DataStore::decipher(sample().file);
    std::unique_ptr<MarkupNode> previous;
    for (auto _ : state) {
        state.PauseTiming();
        auto root = std::make_unique<MarkupNode>();
        std::string input = plain;
        state.ResumeTiming();
        root->parseOwned(std::move(input), "PersonalInfo");
        state.PauseTiming();
        previous = std::move(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadParseOnly)->Unit(benchmark::kMillisecond);

void BM_LoadRecordsOnly(benchmark::State& state)
{
    MarkupNode root;
    root.Parse(DataStore::decipher(sample().file), "PersonalInfo");
    for (auto _ : state) {
        auto document = std::make_unique<PersonalDocument>();
        document->ReadNode(root, "PersonalInfo");
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadRecordsOnly)->Unit(benchmark::kMillisecond);

void BM_NettleEncipher(benchmark::State& state)
{
    nettleAlone(state, true);
}
BENCHMARK(BM_NettleEncipher)->Unit(benchmark::kMillisecond);

// The whole save: document text, cipher, temporary file flushed to disk and renamed over the data file.
void BM_Save(benchmark::State& state)
{
    DataStore store;
    store.Load(sample().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Save().ok());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample().file.size()));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The part of a save that is the store's own work, without the disk: document text and cipher.
void BM_SaveInMemory(benchmark::State& state)
{
    DataStore store;
    store.Load(sample().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(DataStore::encipher(store.document.WriteText()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample().file.size()));
}
BENCHMARK(BM_SaveInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vez

BENCHMARK_MAIN();
