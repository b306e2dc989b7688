#include "platform/gui/ipc.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace vez {

namespace {

// The receiving program, started once for all measurements, in a runtime directory of its own.
struct Receiver {
    Receiver()
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The peer reports every message on its stdout; nobody reads it here.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(IPC_TEST_PEER, {QString::fromLatin1(QByteArray(kDesktopCalendarTitle).toHex())});
    }
    ~Receiver()
    {
        process.kill();
        process.waitForFinished();
    }
    QTemporaryDir runtime;
    QProcess process;
};

Receiver& receiver()
{
    static Receiver instance;
    return instance;
}

IpcWindow desktopCalendar(benchmark::State& state)
{
    receiver();
    const auto window = findWindow(kDesktopCalendarTitle, 20000);
    if (!window)
        state.SkipWithError("the receiving program did not register");
    return window.value_or(IpcWindow{});
}

// The organizer's notification as a change report makes it: look the window up, send 8000/1000, wait.
void BM_FindAndSendCommand(benchmark::State& state)
{
    desktopCalendar(state);
    for (auto _ : state) {
        const auto window = findWindow(kDesktopCalendarTitle);
        benchmark::DoNotOptimize(window && sendCommand(*window, kCommandReload, kReloadTodayEvents));
    }
}
BENCHMARK(BM_FindAndSendCommand)->Unit(benchmark::kMicrosecond);

void BM_PostCommand(benchmark::State& state)
{
    const IpcWindow window = desktopCalendar(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(postCommand(window, kCommandReload, kReloadAlarms));
}
BENCHMARK(BM_PostCommand)->Unit(benchmark::kMicrosecond);

// A notice of today's events handed to the viewer: a few kilobytes of markup.
void BM_SendCopyData(benchmark::State& state)
{
    const IpcWindow window = desktopCalendar(state);
    const QByteArray text(int(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(sendCopyData(window, kCopyDataTodayEvent, text));
}
BENCHMARK(BM_SendCopyData)->Arg(4 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

void BM_FindWindowNobody(benchmark::State& state)
{
    receiver();
    for (auto _ : state)
        benchmark::DoNotOptimize(findWindow("nobody listens here"));
}
BENCHMARK(BM_FindWindowNobody)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    using namespace vez;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
