// How often the live hosts wake while the show waits at the menu and while the title is
// animated, against a process that wakes 70 times a second and does nothing, in the same run:
// a host that wakes only for what is due (a key, a changed frame, a blink, the program's own
// deadline) costs a sleeping laptop nothing.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "bench/app/ProgramRuns.h"

extern char** environ;

namespace {

using vyn::bench::LiveRun;

constexpr double kSettle = 3, kMeasured = 20;

// A process that sleeps a 70th of a second at a time, and nothing else.
class Waker {
public:
    Waker() {
        pid_ = ::fork();
        if (pid_ == 0) {
            const timespec step{0, 1'000'000'000 / 70};
            for (;;) ::nanosleep(&step, nullptr);
        }
    }
    ~Waker() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    int pid() const { return pid_; }

private:
    int pid_;
};

// A private X display for the window, where Xvfb is installed.
class Display {
public:
    Display() {
        name_ = std::string(":").append(std::to_string(90 + ::getpid() % 9));
        const std::string program = "/usr/bin/Xvfb";
        if (::access(program.c_str(), X_OK) != 0) return;
        std::vector<char*> argv{const_cast<char*>(program.c_str()), name_.data(), const_cast<char*>("-nolisten"),
                                const_cast<char*>("tcp"), nullptr};
        if (::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ~Display() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool there() const { return pid_ > 0; }
    std::string setting() const { return "DISPLAY=" + name_; }

private:
    std::string name_;
    pid_t pid_ = -1;
};

void measure(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
    for (auto _ : state) {
        LiveRun run(args, environment);
        const Waker waker;
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettle));
        const auto wakes = run.wakeUps(), anchor = vyn::bench::wakeUpsOf(waker.pid());
        const double cpu = run.cpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasured));
        state.counters["wake_ups_per_second"] = static_cast<double>(run.wakeUps() - wakes) / kMeasured;
        state.counters["anchor_wake_ups_per_second"] = static_cast<double>(vyn::bench::wakeUpsOf(waker.pid()) - anchor) / kMeasured;
        state.counters["percent_of_a_core"] = (run.cpuSeconds() - cpu) / kMeasured * 100.0;
    }
}

void TerminalMenuWakeUps(benchmark::State& state) { measure(state, {"--mute", "--start", "menu"}); }
void TerminalTitleWakeUps(benchmark::State& state) { measure(state, {"--mute"}); }
void WindowMenuWakeUps(benchmark::State& state) {
    const Display display;
    if (!display.there()) {
        state.SkipWithError("no Xvfb for a window");
        for (auto _ : state) {
        }
        return;
    }
    measure(state, {"--window", "--mute", "--start", "menu"}, {display.setting()});
}
BENCHMARK(TerminalMenuWakeUps)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(TerminalTitleWakeUps)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(WindowMenuWakeUps)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
