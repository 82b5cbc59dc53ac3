#include "render/SpeakerSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vyn::audio {
namespace {

constexpr int kReach = BandLimitedStep::kReach;
// Below the fundamental of the lowest count (18.2 Hz) and the lowest tone the show plays.
constexpr double kHighPassHz = 10;
constexpr double kConeHz = 5000;
// A stopped tone's square runs on through its fade-out, then stops.
constexpr Time kFadeTime = (kRampSamples + 2) * kUnitsPerSecond / kSampleRate;

// Times are compared with sample boundaries as time * kSampleRate against n * kUnitsPerSecond,
// exact in 64 bits for runs of many hours.
constexpr std::int64_t scaled(Time t) { return t * kSampleRate; }

bool audible(std::uint32_t divisor) {
    return divisor != 0 && static_cast<double>(kPitHz) / divisor <= kHighestAudibleHz;
}

// Mode 3 with an odd count keeps the output high one timer cycle longer than low.
Time halfWave(std::uint32_t divisor, bool high) {
    return static_cast<Time>(high ? (divisor + 1) / 2 : divisor / 2) * kUnitsPerPitCycle;
}

// Raised cosine from silence to full: no corner at either end.
const std::array<double, kRampSamples + 1>& rampGains() {
    static const auto gains = [] {
        std::array<double, kRampSamples + 1> g{};
        for (int k = 0; k <= kRampSamples; ++k)
            g[static_cast<std::size_t>(k)] = 0.5 - 0.5 * std::cos(std::numbers::pi * k / kRampSamples);
        return g;
    }();
    return gains;
}

}  // namespace

std::int64_t firstSampleFrom(Time t) {
    const std::int64_t s = scaled(std::max<Time>(t, 0));
    return s / kUnitsPerSecond + (s % kUnitsPerSecond != 0 ? 1 : 0);
}

Time SpeakerSynth::changesNeededBefore(std::int64_t sampleEnd) {
    return (sampleEnd + kReach) * kUnitsPerSecond / kSampleRate;
}

SpeakerSynth::SpeakerSynth(SynthSettings settings)
    : settings_(settings), step_(BandLimitedStep::instance()), highPass_(kHighPassHz, kSampleRate),
      cone_(kConeHz, kSampleRate) {}

void SpeakerSynth::change(const SpeakerChange& change) {
    // The earliest time whose edges can still reach samples not yet rendered.
    const Time earliest = workedOutBelow_ / kSampleRate + (workedOutBelow_ % kSampleRate != 0 ? 1 : 0);
    const Time at = std::max({change.at, lastChange_, earliest});
    lastChange_ = at;
    pending_.push_back({at, change.divisor});
}

void SpeakerSynth::render(std::span<float> out) {
    const auto& gains = rampGains();
    for (float& sample : out) {
        workOutThrough(next_);
        while (!ramps_.empty() && ramps_.front().sample <= next_) {
            sounding_ = ramps_.front().up;
            ramps_.pop_front();
        }
        rampStep_ = sounding_ ? std::min(rampStep_ + 1, kRampSamples) : std::max(rampStep_ - 1, 0);
        double& increment = ahead_[static_cast<std::size_t>(next_) % kAhead];
        wave_ += increment;
        increment = 0;
        double v = highPass_(wave_ * gains[static_cast<std::size_t>(rampStep_)] * kToneLevel);
        if (settings_.smallCone) v = cone_(v);
        sample = static_cast<float>(v);
        ++next_;
    }
}

// Sample n takes increments from edges up to kReach samples after it: work out every change
// and edge before then.
void SpeakerSynth::workOutThrough(std::int64_t sample) {
    const std::int64_t below = (sample + kReach) * kUnitsPerSecond;
    for (;;) {
        const bool change = !pending_.empty() && pending_.front().at <= nextEdge_;
        const Time at = change ? pending_.front().at : nextEdge_;
        if (at == kNever || scaled(at) >= below) break;
        if (change) {
            takeChange(pending_.front());
            pending_.pop_front();
        } else {
            takeEdge();
        }
    }
    workedOutBelow_ = below;
}

// Each note is programmed with a control word first, which sets the timer's output high and
// starts the new count from there: every tone begins with a full high half-wave.
void SpeakerSynth::takeChange(const SpeakerChange& change) {
    if (audible(change.divisor)) {
        if (!high_) addEdge(change.at, 2);
        high_ = true;
        divisor_ = change.divisor;
        nextEdge_ = change.at + halfWave(divisor_, true);
        squareUntil_ = kNever;
        ramps_.push_back({firstSampleFrom(change.at), true});
    } else if (squareUntil_ == kNever && divisor_ != 0) {
        squareUntil_ = change.at + kFadeTime;
        ramps_.push_back({firstSampleFrom(change.at), false});
    }
}

void SpeakerSynth::takeEdge() {
    if (nextEdge_ > squareUntil_) {
        divisor_ = 0;
        nextEdge_ = kNever;
        return;
    }
    addEdge(nextEdge_, high_ ? -2 : 2);
    high_ = !high_;
    nextEdge_ += halfWave(divisor_, high_);
}

void SpeakerSynth::addEdge(Time at, double height) {
    const std::int64_t s = scaled(at);
    const std::int64_t sample = s / kUnitsPerSecond;
    const double fraction = static_cast<double>(s % kUnitsPerSecond) / static_cast<double>(kUnitsPerSecond);
    std::array<double, BandLimitedStep::kTaps> increments;
    step_.increments(fraction, increments);
    // Only an edge right at the start of the track reaches back before the first sample; the
    // part of the step that falls there is already taken when that sample comes.
    std::int64_t index = sample - kReach + 1;
    for (const double increment : increments) {
        if (index < next_) wave_ += height * increment;
        else ahead_[static_cast<std::size_t>(index) % kAhead] += height * increment;
        ++index;
    }
}

}  // namespace vyn::audio
