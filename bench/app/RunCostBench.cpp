// What a run of the real program costs the machine it runs on: the wall time of a start that
// does little (--help, one picture shown headless), the peak memory of a recording, and the
// CPU the live show takes while it waits for a key and while the title is animated.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "bench/app/ProgramRuns.h"

namespace {

using vyn::bench::LiveRun;
using vyn::bench::runToEnd;

// Each iteration one process, and one of a program that does nothing, started the same way: the
// medians are the figure and its floor on this machine, which is shared and noisy.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void startUp(benchmark::State& state, const std::vector<std::string>& args) {
    std::vector<double> walls, floors;
    for (auto _ : state) {
        const auto run = runToEnd(args);
        if (run.exitCode != 0) state.SkipWithError("vyndemo did not exit 0");
        walls.push_back(run.wallSeconds);
        floors.push_back(runToEnd({}, "/bin/true").wallSeconds);
    }
    state.counters["median_ms"] = median(walls) * 1000.0;
    state.counters["floor_ms"] = median(floors) * 1000.0;
}

void StartUpHelp(benchmark::State& state) { startUp(state, {"--help"}); }
void StartUpHeadlessShow(benchmark::State& state) {
    startUp(state, {"--headless", "--show", "InfoMenuScreen", "--keys", "wait 1 key Space"});
}
BENCHMARK(StartUpHelp)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(StartUpHeadlessShow)->Unit(benchmark::kMillisecond)->Iterations(40);

// The whole show headless with its sound track written, keys found with waitfor.
void WholeShowWithWav(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("vyndemo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string keys =
        "wait 1 key Space waitfor \"INFORMATION MENU\" key 1 wait 1 waitfor \"INFORMATION MENU\" "
        "key 2 wait 1 waitfor \"INFORMATION MENU\" key 3 wait 1 waitfor \"Press Any Key\" key Esc wait 1 "
        "waitfor \"INFORMATION MENU\" key 4 wait 2 key x wait 1 waitfor \"INFORMATION MENU\" "
        "key 5 wait 2 key x wait 1 waitfor \"INFORMATION MENU\" key q waitfor \"Esc to quit\" key Esc wait 5";
    double peak = 0;
    for (auto _ : state) {
        const auto run = runToEnd({"--headless", "--keys", keys, "--wav", (folder / "show.wav").string()});
        if (run.exitCode != 0) state.SkipWithError("vyndemo did not exit 0");
        peak = std::max(peak, run.peakMebibytes);
    }
    std::filesystem::remove_all(folder);
    state.counters["peak_mib"] = peak;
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
