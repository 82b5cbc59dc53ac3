#pragma once
// One line on standard error that shows how a long recording is getting on (scene, emulated
// time, frames, speed against real time), redrawn at most a few times a second and cleared
// at the end. Silent when asked to be or when standard error is not a terminal.
#include <chrono>
#include <cstdint>
#include <string_view>

namespace vyn {

class ProgressLine {
public:
    explicit ProgressLine(bool wanted);
    ~ProgressLine();  // clears the line
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(std::string_view scene, double emulatedSeconds, std::int64_t frames);

private:
    using Clock = std::chrono::steady_clock;
    bool shown_;
    bool drawn_ = false;
    Clock::time_point start_, last_;
};

}  // namespace vyn
