#pragma once
// Between the machine's thread and the sound device's: speaker changes go in as they happen,
// stamped with emulated time; samples come out at the device's pace. Emulated time is laid
// onto the device's samples a fixed latency ahead of where the device is, and laid anew only
// when the two have drifted apart by more than a slack (a host that fell behind, a stopped
// process, the device's clock against the system's). In between, the device hears exactly
// the samples of the sound track, later by a whole number of samples.
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "pc/Speaker.h"
#include "render/SpeakerSynth.h"

namespace vyn::audio {

inline constexpr Time kLiveLatency = 30 * kUnitsPerSecond / 1000;
inline constexpr Time kLiveSlack = 20 * kUnitsPerSecond / 1000;

class LiveSoundFeed {
public:
    // `wallNanoseconds`: a steady clock, the same for both threads. `latency`: how far ahead
    // of the device a change is placed; more than the device's buffer.
    LiveSoundFeed(SynthSettings settings, std::int64_t wallNanoseconds, Time latency = kLiveLatency);

    // The machine's thread, as the speaker changes.
    void push(const SpeakerChange& change, std::int64_t wallNanoseconds);
    // The device's thread, when it wants the next samples.
    void pull(std::span<std::int16_t> out, std::int64_t wallNanoseconds);

    // How many samples in a row, up to the last pull, were silence with nothing more to come
    // from what was pushed: the device may stop once it has played enough of them.
    std::int64_t quietSamples() const;

    // What was added to emulated times to place them on the device's samples, and how many
    // times that was set (tests, measurements).
    std::optional<Time> offset() const;
    int placings() const;

private:
    std::int64_t deviceSampleAt(std::int64_t wallNanoseconds) const;

    const Time latency_;
    mutable std::mutex mutex_;
    SpeakerSynth synth_;
    std::vector<float> block_;
    std::optional<Time> offset_;
    int placings_ = 0;
    // The last pull: the first sample it rendered, how many, and when.
    std::int64_t pulledFrom_ = 0;
    std::int64_t pulledCount_ = 0;
    std::int64_t pulledAt_;
    std::int64_t quiet_ = 0;
};

}  // namespace vyn::audio
