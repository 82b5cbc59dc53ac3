#pragma once
// The real vyndemo binary run from a benchmark, as a person or a script runs it: to the end
// with its output read, or live in a pseudo-terminal while its CPU time is measured.
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace vyn::bench {

// Where the build put vyndemo.
std::string vyndemoPath();

struct FinishedRun {
    int exitCode;
    double wallSeconds;     // from the start to the end of the process
    double peakMebibytes;   // its largest resident size, or the benchmark's if that was larger
};

struct PeakRun {
    int exitCode;
    double peakMebibytes;  // its own largest resident size
};

// Runs `program` (vyndemo unless said) with `args` to its end, its output read and dropped,
// its standard input empty.
FinishedRun runToEnd(const std::vector<std::string>& args, const std::string& program = vyndemoPath());

// The voluntary context switches of every thread of process `pid` so far: each is a sleep
// that ended.
std::uint64_t wakeUpsOf(int pid);

// Runs `program` with `args` to its end (output dropped) through a small starter, so that its
// peak memory is its own, not the benchmark's.
PeakRun peakOf(const std::vector<std::string>& args, const std::string& program = vyndemoPath());

// How many shared libraries the dynamic loader initialised for a run of vyndemo with `args`
// (its own report, LD_DEBUG=libs).
int librariesInitialised(const std::vector<std::string>& args);

// vyndemo live in a pseudo-terminal of 100 x 30, its output read as a terminal would; the
// sound through SDL's silent stand-in device, paced like a real one. Ends the program when
// it goes.
class LiveRun {
public:
    // `environment`: NAME=value settings beside the ones every run gets.
    explicit LiveRun(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
    ~LiveRun();
    LiveRun(const LiveRun&) = delete;
    LiveRun& operator=(const LiveRun&) = delete;

    // CPU time the program has had so far, its ended threads' included (to the kernel's tick).
    double cpuSeconds() const;
    // How often its threads have gone to sleep and woken so far.
    std::uint64_t wakeUps() const;
    int pid() const { return pid_; }
    void type(const std::string& keys);

private:
    int pid_ = -1;
    int terminal_ = -1;
    std::thread reader_;
};

}  // namespace vyn::bench
