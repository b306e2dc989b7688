#include "datalib/formconfig.h"
#include "datalib/inputpage.h"
#include "platform/core/gbktext.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace vez {

namespace {

// The shipped configuration in the code page the bundle holds it in.
const std::string& shippedText()
{
    static const std::string kText = [] {
        std::ifstream in(VEZ_SOURCE_DIR "/resources/xmlConfig.xml", std::ios::binary);
        return vez::gbkFromUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
    }();
    return kText;
}

void loadShippedConfiguration(benchmark::State& state)
{
    for (auto _ : state) {
        FormConfig config;
        benchmark::DoNotOptimize(config.Load(shippedText()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * shippedText().size()));
}
BENCHMARK(loadShippedConfiguration);

void buildContactPage(benchmark::State& state)
{
    FormConfig config;
    config.Load(shippedText());
    for (auto _ : state) {
        InputPage page;
        benchmark::DoNotOptimize(page.Build(*config.FindInputPaper("个人通讯录")));
    }
}
BENCHMARK(buildContactPage);

}  // namespace

}  // namespace vez
