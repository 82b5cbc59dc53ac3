// The terminal's bytes for a fixed 90 s live run of the show, against ncurses drawing the same
// screens and against the least they can take (LowerBound.h), on xterm-256color. Each figure is
// a counter: bytes, ncurses_bytes, lower_bound_bytes, and the ratios vs_ncurses and
// vs_lower_bound (the goals 0.65 and 1.05 at most).
#include <benchmark/benchmark.h>

#include "LiveRunScreens.h"
#include "LowerBound.h"
#include "NcursesReplay.h"
#include "host/terminal/FrameRenderer.h"
#include "host/terminal/TerminalLookup.h"

namespace {

using namespace vyn;

constexpr double kLiveRunSeconds = 90;

terminal::TerminalCapabilities xterm256() {
    terminal::TerminalEnvironment env;
    env.term = "xterm-256color";
    env.lang = "C.UTF-8";
    return terminal::lookUpTerminal(env).capabilities;
}

void LiveRunTerminalBytes(benchmark::State& state) {
    const auto frames = bench::liveRunScreens(kLiveRunSeconds);
    const auto caps = xterm256();
    std::size_t bytes = 0, framing = 0;
    for (auto _ : state) {
        terminal::FrameRenderer renderer(caps);
        bytes = framing = 0;
        for (const auto& frame : frames) {
            const std::string out = renderer.render(frame);
            bytes += out.size();
            if (out.rfind("\x1b[?2026h", 0) == 0) framing += 16;
        }
        benchmark::DoNotOptimize(bytes);
    }
    const std::size_t ncurses = bench::ncursesBytes(frames);
    const std::size_t lowest = bench::lowerBoundBytes(frames, caps);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["framing_bytes"] = static_cast<double>(framing);
    state.counters["ncurses_bytes"] = static_cast<double>(ncurses);
    state.counters["lower_bound_bytes"] = static_cast<double>(lowest);
    state.counters["vs_ncurses"] = static_cast<double>(bytes) / static_cast<double>(ncurses);
    state.counters["vs_lower_bound"] = static_cast<double>(bytes) / static_cast<double>(lowest);
    state.counters["vs_lower_bound_unframed"] = static_cast<double>(bytes - framing) / static_cast<double>(lowest);
}
BENCHMARK(LiveRunTerminalBytes)->Unit(benchmark::kMillisecond);

}  // namespace
