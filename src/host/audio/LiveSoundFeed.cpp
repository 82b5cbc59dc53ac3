#include "host/audio/LiveSoundFeed.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace vyn::audio {
namespace {

// Offsets are whole multiples of this (24 samples, half a millisecond): the shortest time that
// is a whole number both of emulated time units and of samples, so that a placed change meets
// the samples exactly as it does in the sound track.
constexpr Time kWholeSamples = kUnitsPerSecond / std::gcd(kUnitsPerSecond, static_cast<Time>(kSampleRate));

Time sampleTime(std::int64_t sample) { return sample * kUnitsPerSecond / kSampleRate; }

}  // namespace

LiveSoundFeed::LiveSoundFeed(SynthSettings settings, std::int64_t wallNanoseconds, Time latency)
    : latency_(latency), synth_(settings), pulledAt_(wallNanoseconds) {}

// Where the device is now: the last pull's first sample, moved on with the clock but not past
// what that pull rendered (a device that stopped asking has stopped playing).
std::int64_t LiveSoundFeed::deviceSampleAt(std::int64_t wallNanoseconds) const {
    const std::int64_t elapsed = std::max<std::int64_t>(wallNanoseconds - pulledAt_, 0);
    return pulledFrom_ + std::min(elapsed * kSampleRate / 1'000'000'000, pulledCount_);
}

void LiveSoundFeed::push(const SpeakerChange& change, std::int64_t wallNanoseconds) {
    const std::lock_guard lock(mutex_);
    const Time wanted = sampleTime(deviceSampleAt(wallNanoseconds)) + latency_;
    if (!offset_ || std::abs(change.at + *offset_ - wanted) > kLiveSlack) {
        const Time shift = wanted - change.at;
        const Time whole = shift >= 0 ? (shift + kWholeSamples - 1) / kWholeSamples : -((-shift) / kWholeSamples);
        offset_ = whole * kWholeSamples;
        ++placings_;
    }
    synth_.change({change.at + *offset_, change.divisor});
}

void LiveSoundFeed::pull(std::span<std::int16_t> out, std::int64_t wallNanoseconds) {
    const std::lock_guard lock(mutex_);
    pulledFrom_ = synth_.position();
    pulledCount_ = static_cast<std::int64_t>(out.size());
    pulledAt_ = wallNanoseconds;
    block_.resize(out.size());
    synth_.render(block_);
    std::transform(block_.begin(), block_.end(), out.begin(), toPcm16);
    const bool silent = synth_.atRest() && std::all_of(out.begin(), out.end(), [](std::int16_t v) { return v == 0; });
    quiet_ = silent ? quiet_ + pulledCount_ : 0;
}

std::int64_t LiveSoundFeed::quietSamples() const {
    const std::lock_guard lock(mutex_);
    return quiet_;
}

std::optional<Time> LiveSoundFeed::offset() const {
    const std::lock_guard lock(mutex_);
    return offset_;
}

int LiveSoundFeed::placings() const {
    const std::lock_guard lock(mutex_);
    return placings_;
}

}  // namespace vyn::audio
