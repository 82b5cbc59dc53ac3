// How fast the headless host runs the whole show: every menu choice taken as soon as the menu
// is back, through to Esc in the closing (about six minutes of emulated time).
#include <benchmark/benchmark.h>

#include "app/Program.h"
#include "host/headless/HeadlessHost.h"
#include "script/Show.h"

namespace {

constexpr const char* kWholeShow =
    "wait 1 key Space waitfor \"INFORMATION MENU\" "
    "key 1 wait 1 waitfor \"INFORMATION MENU\" "
    "key 2 wait 1 waitfor \"INFORMATION MENU\" "
    "key 3 wait 1 waitfor \"Press Any Key\" key Esc wait 1 waitfor \"INFORMATION MENU\" "
    "key 4 wait 2 key x wait 1 waitfor \"INFORMATION MENU\" "
    "key 5 wait 2 key x wait 1 waitfor \"INFORMATION MENU\" "
    "key q waitfor \"Esc to quit\" key Esc wait 5";

void WholeShowHeadless(benchmark::State& state) {
    const auto script = vyn::parseScript(kWholeShow);
    double emulatedSeconds = 0;
    for (auto _ : state) {
        vyn::Machine machine(vyn::defaultAdapterProfile(), 9 * 3600.0);
        vyn::HeadlessHost host({script, 1200, true});
        machine.attach(host);
        const auto outcome = vyn::runProgram(machine, {}, [](vyn::Demo& demo) { vyn::RunShow(demo); });
        if (outcome.exitCode != 0) state.SkipWithError(("the show did not end cleanly: " + outcome.message).c_str());
        emulatedSeconds = vyn::toSeconds(machine.now());
    }
    state.counters["emulated_seconds"] = emulatedSeconds;
}
BENCHMARK(WholeShowHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
