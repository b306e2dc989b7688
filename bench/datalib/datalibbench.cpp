// The organizer loads its data file once at start-up and saves it whole after every change, so both must stay
// close to the cost of the cipher itself. The files are the ones `vezdata sample --years N --contacts M`
// writes, at the four sizes of the measured data sets: 10 years with 2000 contacts (3.7 MB) up to 100 years
// with 20,000 contacts (37 MB). The baselines run nettle alone over the same number of bytes. The peak memory
// of a load is measured outside, on `vezdata stats` of the same file under /usr/bin/time -v.
//
// The backup step of start-up is measured here too, at the same sizes: the rotation of the three backups as
// the organizer does it, and the three copies it used to make, for comparison.

#include "datalib/datastore.h"
#include "datalib/markupnode.h"
#include "platform/core/datafile.h"
#include "tools/vezdata/sampledata.h"

#include <benchmark/benchmark.h>
#include <nettle/blowfish.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace vez {

namespace {

struct Sample {
    std::string directory;
    std::string path;
    std::string text;
    std::string file;

    Sample(int years, int contacts)
    {
        char pattern[] = "/tmp/vez-datalib-bench-XXXXXX";
        directory = mkdtemp(pattern);
        path = directory + "/PersonalData.dat";
        text = makeSampleDocument(years, contacts).WriteText();
        file = DataStore::encipher(text);
        (void)vez::writeDataFile(path, file);
    }
    ~Sample() { std::filesystem::remove_all(directory); }
};

// One sample per size, made when a benchmark first needs it: the arguments are years and contacts.
const Sample& sample(const benchmark::State& state)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Sample>> samples;
    const std::pair<int, int> size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::unique_ptr<Sample>& made = samples[size];
    if (!made)
        made = std::make_unique<Sample>(size.first, size.second);
    return *made;
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"years", "contacts"});
    for (const auto& [years, contacts] : {std::pair{10, 2000}, {50, 2000}, {100, 2000}, {100, 20000}})
        benchmark->Args({years, contacts});
    benchmark->Unit(benchmark::kMillisecond);
}

void nettleAlone(benchmark::State& state, bool encipher)
{
    const std::string& bytes = encipher ? sample(state).text : sample(state).file;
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
BENCHMARK(BM_NettleDecipher)->Apply(sizes);

void BM_Load(benchmark::State& state)
{
    const Sample& data = sample(state);
    for (auto _ : state) {
        auto store = std::make_unique<DataStore>();
        (void)store->Load(data.path);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.file.size()));
    state.counters["text_MB"] = static_cast<double>(data.text.size()) / 1e6;
}
BENCHMARK(BM_Load)->Apply(sizes);

// The two steps of a load after the cipher: the markup tree of the deciphered text, and the records read from
// it. Each tree is deleted, outside the timing, only after the next one is read, as in a whole load the records
// stand above the tree in the heap: a freed tree at the top of the heap would be handed back to the system and
// the next one would start on fresh pages.
void BM_LoadParseOnly(benchmark::State& state)
{
    const std::string plain = DataStore::decipher(sample(state).file);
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
BENCHMARK(BM_LoadParseOnly)->Apply(sizes);

void BM_LoadRecordsOnly(benchmark::State& state)
{
    MarkupNode root;
    root.Parse(DataStore::decipher(sample(state).file), "PersonalInfo");
    for (auto _ : state) {
        auto document = std::make_unique<PersonalDocument>();
        document->ReadNode(root, "PersonalInfo");
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadRecordsOnly)->Apply(sizes);

void BM_NettleEncipher(benchmark::State& state)
{
    nettleAlone(state, true);
}
BENCHMARK(BM_NettleEncipher)->Apply(sizes);

// The whole save: document text, cipher, temporary file flushed to disk and renamed over the data file.
void BM_Save(benchmark::State& state)
{
    DataStore store;
    (void)store.Load(sample(state).path);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Save().ok());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample(state).file.size()));
}
BENCHMARK(BM_Save)->Apply(sizes);

// The part of a save that is the store's own work, without the disk: document text and cipher.
void BM_SaveInMemory(benchmark::State& state)
{
    DataStore store;
    (void)store.Load(sample(state).path);
    for (auto _ : state)
        benchmark::DoNotOptimize(DataStore::encipher(store.document.WriteText()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample(state).file.size()));
}
BENCHMARK(BM_SaveInMemory)->Apply(sizes);

// The backup step of start-up with its three generations in place, as at every start after the third: the
// data file is saved (outside the timing) before each rotation, as a session saves it before the next start.
// The rotation is what start-up waits for; its finish (the oldest generation's removal and the flush of the
// directory) runs beside it; the three copies are what start-up did before.
enum class BackupStep { Rotate, Finish, Copies };

void backupStep(benchmark::State& state, BackupStep step)
{
    const Sample& data = sample(state);
    const std::string backups[] = {DataStore::backupPath(data.path, 1), DataStore::backupPath(data.path, 2),
                                   DataStore::backupPath(data.path, 3)};
    for (const std::string& backup : backups)
        (void)vez::writeDataFile(backup, data.file);
    for (auto _ : state) {
        state.PauseTiming();
        (void)vez::writeDataFile(data.path, data.file);
        if (step == BackupStep::Copies) {
            state.ResumeTiming();
            (void)vez::copyFileOver(backups[1], backups[2]);
            (void)vez::copyFileOver(backups[0], backups[1]);
            (void)vez::copyFileOver(data.path, backups[0]);
            continue;
        }
        if (step == BackupStep::Rotate)
            state.ResumeTiming();
        const BackupRotation rotation = vez::rotateBackupFiles(data.path, backups);
        if (step == BackupStep::Rotate)
            state.PauseTiming();
        else
            state.ResumeTiming();
        vez::finishBackupRotation(rotation);
        if (step == BackupStep::Rotate)
            state.ResumeTiming();
    }
    for (const std::string& backup : backups)
        unlink(backup.c_str());
}

void BM_RotateBackups(benchmark::State& state)
{
    backupStep(state, BackupStep::Rotate);
}
BENCHMARK(BM_RotateBackups)->Apply(sizes)->Iterations(30);

void BM_FinishBackupRotation(benchmark::State& state)
{
    backupStep(state, BackupStep::Finish);
}
BENCHMARK(BM_FinishBackupRotation)->Apply(sizes)->Iterations(30);

void BM_RotateBackupsByCopies(benchmark::State& state)
{
    backupStep(state, BackupStep::Copies);
}
BENCHMARK(BM_RotateBackupsByCopies)->Apply(sizes)->Iterations(30);

}  // namespace

}  // namespace vez

BENCHMARK_MAIN();
