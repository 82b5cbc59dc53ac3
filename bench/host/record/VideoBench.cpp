// How fast a headless run becomes a video on one core: the whole show (about seven minutes of
// emulated time, every menu choice) as a 30 fps .mp4 at 720 x 400 with its sound, this thread
// and the encoder's (which it starts) held to one processor.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <filesystem>

#include "app/Program.h"
#include "host/headless/HeadlessHost.h"
#include "host/record/VideoRecorder.h"
#include "script/Show.h"

namespace {

constexpr const char* kWholeShow =
    "wait 1 key Space waitfor \"* VYN INFORMATION MENU *\" wait 4 key 1 "
    "waitfor \"The Random Phone Generator will\" waitfor \"* VYN INFORMATION MENU *\" wait 4 key 2 "
    "waitfor \"and responses for each study.\" waitfor \"* VYN INFORMATION MENU *\" wait 4 key 3 "
    "waitfor \"press the Esc key from the VYN PanelSight Menu.\" wait 0.5 key Esc "
    "waitfor \"* VYN INFORMATION MENU *\" wait 4 key 4 waitfor \"ABOUT VYN RESEARCH INC.\" wait 4 key Enter "
    "waitfor \"* VYN INFORMATION MENU *\" wait 4 key 5 waitfor \"WHAT DOES THIS ALL COST?\" wait 4 key Enter "
    "waitfor \"* VYN INFORMATION MENU *\" wait 4 key Q waitfor \"Esc to quit\" wait 0.5 key Esc wait 1";

// The calling thread, and the threads it starts, on one processor while it lives.
class OneCore {
public:
    OneCore() {
        ::sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &before_)) {
                CPU_SET(cpu, &one);
                break;
            }
        ::sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { ::sched_setaffinity(0, sizeof before_, &before_); }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t before_;
};

void WholeShowAsMp4(benchmark::State& state) {
    const OneCore oneCore;
    const auto script = vyn::parseScript(kWholeShow);
    const std::string path = std::filesystem::temp_directory_path() / ("vyndemo_bench_" + std::to_string(::getpid()) + ".mp4");
    double emulatedSeconds = 0, frames = 0;
    for (auto _ : state) {
        vyn::Machine machine(vyn::defaultAdapterProfile(), 9 * 3600.0);
        vyn::HeadlessHost host({script, 1200, true});
        vyn::video::VideoFile file(path, {720, 400, 30});
        vyn::video::VideoRecorder recorder(file, 30, {});
        const vyn::Subscription listening = machine.speaker().listen([&recorder](const vyn::SpeakerChange& c) { recorder.speakerChanged(c); });
        machine.attach(host);
        vyn::Subscription observing;
        const auto outcome = vyn::runProgram(machine, {}, [](vyn::Demo& demo) { vyn::RunShow(demo); },
                                             [&] { observing = machine.observe(recorder); });
        recorder.finish(machine);
        if (outcome.exitCode != vyn::ExitCode::ok) state.SkipWithError(("the show did not end cleanly: " + outcome.message).c_str());
        emulatedSeconds = vyn::toSeconds(machine.now());
        frames = static_cast<double>(recorder.frames());
    }
    state.counters["emulated_seconds"] = emulatedSeconds;
    state.counters["frames"] = frames;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["times_real_time"] = benchmark::Counter(emulatedSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove(path);
}
BENCHMARK(WholeShowAsMp4)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
