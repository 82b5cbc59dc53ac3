// How fast the headless host runs the whole show in this process, with keys found by `waitfor`
// and with keys at fixed times (bench/ShowScripts.h). The counter times_real_time is emulated
// seconds per second of real time.
#include <benchmark/benchmark.h>

#include "app/Program.h"
#include "bench/ShowScripts.h"
#include "host/headless/HeadlessHost.h"
#include "script/Show.h"

namespace {

void runShow(benchmark::State& state, const char* keys) {
    const auto script = vyn::parseScript(keys);
    double emulatedSeconds = 0;
    for (auto _ : state) {
        vyn::Machine machine(vyn::defaultAdapterProfile(), 9 * 3600.0);
        vyn::HeadlessHost host({script, 1200, true});
        machine.attach(host);
        const auto outcome = vyn::runProgram(machine, {}, [](vyn::Demo& demo) { vyn::RunShow(demo); });
        if (outcome.exitCode != vyn::ExitCode::ok) state.SkipWithError(("the show did not end cleanly: " + outcome.message).c_str());
        emulatedSeconds += vyn::toSeconds(machine.now());
    }
    state.counters["emulated_seconds"] = emulatedSeconds / static_cast<double>(state.iterations());
    state.counters["times_real_time"] = benchmark::Counter(emulatedSeconds, benchmark::Counter::kIsRate);
}

void WholeShowHeadlessWaitfor(benchmark::State& state) { runShow(state, vyn::bench::kKeysFoundWithWaitfor); }
void WholeShowHeadlessFixedTimes(benchmark::State& state) { runShow(state, vyn::bench::kKeysAtFixedTimes); }

BENCHMARK(WholeShowHeadlessWaitfor)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeShowHeadlessFixedTimes)->Unit(benchmark::kMillisecond);

}  // namespace
