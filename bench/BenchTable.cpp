// `make bench`: every benchmark, then the figures the program is held to, each as measured in
// this one run beside its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct Figure {
    const char* what;
    const char* benchmark;
    const char* counter;
    const char* unit;
    double goal;
    bool atLeast;  // the goal is a floor (else a ceiling)
    // What the same measurement gives for a process doing nothing (/bin/true, or one that only
    // wakes up) in the same run, where there is one; and, where it is not in the figure's unit,
    // its own (a ratio to it, or its own figure).
    const char* floorCounter = nullptr;
    const char* floorUnit = nullptr;
};

constexpr Figure kFigures[] = {
    {"whole show headless in this process, keys found with `waitfor`", "WholeShowHeadlessWaitfor", "times_real_time", "× real time", 100000, true},
    {"the same show with keys at fixed times", "WholeShowHeadlessFixedTimes", "times_real_time", "× real time", 100000, true},
    {"whole show headless as a whole process, keys found with `waitfor`", "WholeShowProcessWaitfor", "times_real_time", "× real time", 60000, true, "times_floor", "× /bin/true"},
    {"the same show as a whole process with keys at fixed times", "WholeShowProcessFixedTimes", "times_real_time", "× real time", 60000, true, "times_floor", "× /bin/true"},
    {"whole show as a 30 fps .mp4 with sound, on one core", "WholeShowAsMp4", "times_real_time", "× real time", 40, true},
    {"terminal bytes of a fixed 90 s live run, against ncurses drawing the same screens", "LiveRunTerminalBytes", "vs_ncurses", "× ncurses", 0.65, false},
    {"the same, against the least they can take", "LiveRunTerminalBytes", "vs_lower_bound", "× the lower bound", 1.05, false},
    {"CPU in the menu wait with live sound on", "MenuWaitWithLiveSound", "percent_of_a_core", "% of a core", 0.3, false},
    {"CPU during the title animation", "TitleAnimation", "percent_of_a_core", "% of a core", 1, false},
    {"wake-ups a second, the terminal waiting at the menu", "TerminalMenuWakeUps", "wake_ups_per_second", "a second", 5, false, "anchor_wake_ups_per_second"},
    {"wake-ups a second, the terminal during the title", "TerminalTitleWakeUps", "wake_ups_per_second", "a second", 65, false, "anchor_wake_ups_per_second"},
    {"wake-ups a second, the window waiting at the menu", "WindowMenuWakeUps", "wake_ups_per_second", "a second", 10, false, "anchor_wake_ups_per_second"},
    {"CPU of the window waiting at the menu", "WindowMenuWakeUps", "percent_of_a_core", "% of a core", 0.3, false},
    {"`vyndemo --help`, process wall time beyond /bin/true's", "StartUpHelp", "beyond_floor_ms", "ms", 1, false, "times_floor", "× /bin/true"},
    {"`vyndemo --help`, shared libraries initialised", "StartUpHelp", "libraries", "libraries", 8, false},
    {"a headless `--show`, process wall time", "StartUpHeadlessShow", "median_ms", "ms", 3, false, "times_floor", "× /bin/true"},
    {"peak memory of a headless full show with `--wav`", "WholeShowWithWav", "peak_mib", "MiB", 6, false, "floor_mib", "MiB for /bin/true"},
    {"peak memory after 1,000 restarts of the show, beyond that after 10", "RestartSoak", "growth_mib", "MiB", 1, false},
};

// The console's report as usual, and each run's counters kept for the table.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                for (const auto& [name, counter] : run.counters) kept[run.run_name.function_name][name] = counter.value;
    }
    std::map<std::string, std::map<std::string, double>> kept;
};

std::string number(double v) {
    char text[32];
    if (v >= 1000) std::snprintf(text, sizeof text, "%.0f", v);
    else if (v >= 10) std::snprintf(text, sizeof text, "%.1f", v);
    else std::snprintf(text, sizeof text, "%.2f", v);
    // Thousands apart, as the README writes them.
    const std::string digits = text;
    const std::size_t whole = std::min(digits.find('.'), digits.size());
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i < whole && (whole - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void printTable(const KeepingReporter& reporter) {
    std::printf("\n| figure | measured | goal | against the goal |\n|---|---|---|---|\n");
    for (const Figure& f : kFigures) {
        const auto run = reporter.kept.find(f.benchmark);
        const auto value = run == reporter.kept.end() ? nullptr : &run->second;
        const auto counter = value ? value->find(f.counter) : std::map<std::string, double>::const_iterator{};
        const std::string goal = std::string(f.atLeast ? "≥ " : "≤ ") + number(f.goal) + " " + f.unit;
        if (!value || counter == value->end()) {
            std::printf("| %s | not measured | %s | |\n", f.what, goal.c_str());
            continue;
        }
        const double v = counter->second;
        const bool met = f.atLeast ? v >= f.goal : v <= f.goal;
        std::string measured = number(v) + " " + f.unit;
        if (f.floorCounter && value->count(f.floorCounter)) {
            const std::string anchor = number(value->at(f.floorCounter));
            measured += f.floorUnit ? " (" + anchor + " " + f.floorUnit + ")" : " (a process doing nothing: " + anchor + " " + f.unit + ")";
        }
        std::printf("| %s | %s | %s | %.2f× (%s) |\n", f.what, measured.c_str(), goal.c_str(), v / f.goal,
                    met ? "met" : "missed");
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printTable(reporter);
    return 0;
}
