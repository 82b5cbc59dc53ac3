// Memory over a long headless run: the real program's peak resident memory after 10, 100 and
// 1,000 restarts of the show (Q on the menu, a key in the closing), each a run of its own with
// its tone log written. The goal: no growth, within 1 MiB either way of the figure after ten.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/app/ProgramRuns.h"

namespace {

// Up to the menu, then `restarts` times through the closing and back, then out with Esc.
std::string restartScript(int restarts) {
    const std::string toTheClosing =
        "waitfor \"* VYN INFORMATION MENU *\" wait 4 key Q waitfor \"Press any key to see the demo again\" ";
    std::string s = "wait 1 key Space\n";
    for (int i = 0; i < restarts; ++i) s += toTheClosing + "key x\n";
    return s + toTheClosing + "key Esc\n";
}

void RestartSoak(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("vyndemo-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string script = (folder / "soak.txt").string(), tones = (folder / "tones.txt").string();
    constexpr int kRestarts[] = {10, 100, 1000};
    double peak[3] = {};
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            std::ofstream(script) << restartScript(kRestarts[i]);
            const auto run = vyn::bench::runToEnd({"--headless", "--script", script, "--tones", tones});
            if (run.exitCode != 0) state.SkipWithError("a soak run did not exit 0");
            peak[i] = run.peakMebibytes;
        }
    }
    std::filesystem::remove_all(folder);
    state.counters["peak_mib_10"] = peak[0];
    state.counters["peak_mib_100"] = peak[1];
    state.counters["peak_mib_1000"] = peak[2];
    state.counters["growth_mib"] = peak[2] - peak[0];
}
BENCHMARK(RestartSoak)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
