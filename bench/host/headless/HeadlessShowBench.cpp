// How fast the headless host runs the whole show (about 404 emulated seconds, through to Esc in
// the closing): once with every menu choice taken as soon as `waitfor` sees the menu back, and
// once with the same keys at the fixed times at which that run took them. The counter
// times_real_time is emulated seconds per second of real time.
#include <benchmark/benchmark.h>

#include "app/Program.h"
#include "host/headless/HeadlessHost.h"
#include "script/Show.h"

namespace {

constexpr const char* kKeysFoundWithWaitfor =
    "wait 1 key Space waitfor \"INFORMATION MENU\" "
    "key 1 wait 1 waitfor \"INFORMATION MENU\" "
    "key 2 wait 1 waitfor \"INFORMATION MENU\" "
    "key 3 wait 1 waitfor \"Press Any Key\" key Esc wait 1 waitfor \"INFORMATION MENU\" "
    "key 4 wait 2 key x wait 1 waitfor \"INFORMATION MENU\" "
    "key 5 wait 2 key x wait 1 waitfor \"INFORMATION MENU\" "
    "key q waitfor \"Esc to quit\" key Esc wait 5";

// The emulated seconds at which each waitfor above is met.
constexpr const char* kKeysAtFixedTimes =
    "wait 1 key Space at 79.390058 "
    "key 1 wait 1 at 269.211641 "
    "key 2 wait 1 at 389.893797 "
    "key 3 wait 1 at 391.256223 key Esc wait 1 at 392.277215 "
    "key 4 wait 2 key x wait 1 at 395.298112 "
    "key 5 wait 2 key x wait 1 at 398.449947 "
    "key q at 404.302002 key Esc wait 5";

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

void WholeShowHeadlessWaitfor(benchmark::State& state) { runShow(state, kKeysFoundWithWaitfor); }
void WholeShowHeadlessFixedTimes(benchmark::State& state) { runShow(state, kKeysAtFixedTimes); }

BENCHMARK(WholeShowHeadlessWaitfor)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeShowHeadlessFixedTimes)->Unit(benchmark::kMillisecond);

}  // namespace
