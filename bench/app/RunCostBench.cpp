// What a run of the real program costs the machine it runs on, each process beside one of
// /bin/true started the same way, in turn: the wall time of a start that does little (--help,
// one picture shown headless) and the libraries it loads, the whole show headless as a whole
// process, the peak memory of a recording, and the CPU the live show takes while it waits for a
// key and while the title is animated.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/Program.h"
#include "bench/ShowScripts.h"
#include "bench/app/ProgramRuns.h"
#include "host/headless/HeadlessHost.h"
#include "script/Show.h"

namespace {

using vyn::bench::LiveRun;
using vyn::bench::runToEnd;

// Each iteration one process, and one of a program that does nothing, started the same way: the
// medians are the figure and its floor on this machine, which is shared and noisy.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The medians of the runs, of /bin/true's, of the time beyond /bin/true's and of the ratio to
// it, pair by pair (so that the machine's drift between pairs cancels).
struct Paired {
    double median, floor, beyond, ratio;
};

Paired pairedRuns(benchmark::State& state, const std::vector<std::string>& args) {
    std::vector<double> walls, floors, beyond, ratios;
    for (auto _ : state) {
        const auto run = runToEnd(args);
        if (run.exitCode != 0) state.SkipWithError("vyndemo did not exit 0");
        const double floor = runToEnd({}, "/bin/true").wallSeconds;
        walls.push_back(run.wallSeconds);
        floors.push_back(floor);
        beyond.push_back(run.wallSeconds - floor);
        ratios.push_back(run.wallSeconds / floor);
    }
    return {median(walls), median(floors), median(beyond), median(ratios)};
}

void startUp(benchmark::State& state, const std::vector<std::string>& args) {
    const Paired p = pairedRuns(state, args);
    state.counters["median_ms"] = p.median * 1000.0;
    state.counters["floor_ms"] = p.floor * 1000.0;
    state.counters["beyond_floor_ms"] = p.beyond * 1000.0;
    state.counters["times_floor"] = p.ratio;
    state.counters["libraries"] = vyn::bench::librariesInitialised(args);
}

void StartUpHelp(benchmark::State& state) { startUp(state, {"--help"}); }
void StartUpHeadlessShow(benchmark::State& state) {
    startUp(state, {"--headless", "--show", "InfoMenuScreen", "--keys", "wait 1 key Space"});
}
BENCHMARK(StartUpHelp)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(StartUpHeadlessShow)->Unit(benchmark::kMillisecond)->Iterations(40);

// The whole show headless as a whole process: the program's start and end, and the show.
double emulatedSecondsOf(const char* keys) {
    vyn::Machine machine(vyn::defaultAdapterProfile(), 9 * 3600.0);
    vyn::HeadlessHost host({vyn::parseScript(keys), 1200, true});
    machine.attach(host);
    vyn::runProgram(machine, {}, [](vyn::Demo& demo) { vyn::RunShow(demo); });
    return vyn::toSeconds(machine.now());
}

void wholeShowProcess(benchmark::State& state, const char* keys) {
    const double emulated = emulatedSecondsOf(keys);
    const Paired p = pairedRuns(state, {"--headless", "--clock", "09:00:00", "--keys", keys});
    state.counters["times_real_time"] = emulated / p.median;
    state.counters["median_ms"] = p.median * 1000.0;
    state.counters["floor_ms"] = p.floor * 1000.0;
    state.counters["times_floor"] = p.ratio;
}
void WholeShowProcessWaitfor(benchmark::State& state) { wholeShowProcess(state, vyn::bench::kKeysFoundWithWaitfor); }
void WholeShowProcessFixedTimes(benchmark::State& state) { wholeShowProcess(state, vyn::bench::kKeysAtFixedTimes); }
BENCHMARK(WholeShowProcessWaitfor)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(WholeShowProcessFixedTimes)->Unit(benchmark::kMillisecond)->Iterations(40);

// The whole show headless with its sound track written, keys found with waitfor.
void WholeShowWithWav(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("vyndemo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    double peak = 0;
    for (auto _ : state) {
        const auto run = vyn::bench::peakOf({"--headless", "--keys", vyn::bench::kKeysFoundWithWaitfor, "--wav", (folder / "show.wav").string()});
        if (run.exitCode != 0) state.SkipWithError("vyndemo did not exit 0");
        peak = std::max(peak, run.peakMebibytes);
    }
    std::filesystem::remove_all(folder);
    state.counters["peak_mib"] = peak;
    state.counters["floor_mib"] = vyn::bench::peakOf({}, "/bin/true").peakMebibytes;
}
BENCHMARK(WholeShowWithWav)->Unit(benchmark::kMillisecond)->Iterations(3);

// CPU over `measured` seconds of a live run, from `settle` seconds after its start.
void liveCpu(benchmark::State& state, const std::vector<std::string>& args, double settle, double measured) {
    for (auto _ : state) {
        LiveRun run(args);
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        const double before = run.cpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(measured));
        state.counters["percent_of_a_core"] = (run.cpuSeconds() - before) / measured * 100.0;
    }
}

// The information menu waiting for a choice, live sound on and the speaker silent.
void MenuWaitWithLiveSound(benchmark::State& state) { liveCpu(state, {"--start", "menu"}, 3, 15); }
// The show's first seconds: the animated title, waiting for a key.
void TitleAnimation(benchmark::State& state) { liveCpu(state, {}, 1, 10); }
BENCHMARK(MenuWaitWithLiveSound)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(TitleAnimation)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
