#pragma once
// The speaker timeline made audible: each change of the cone (a new timer count, or silence)
// becomes samples of a band-limited square wave at 1193182 / count Hz, with short ramps where
// a tone starts and stops, a gentle high-pass against any standing offset and, by default, the
// low-pass of a small cone. Counts above hearing (the 20000 and 30000 Hz rests) are silence.
//
// The same object renders a whole track at once or block by block as a sound device asks for
// it: the samples depend only on the changes and their times, never on how the rendering is
// cut into blocks.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <span>

#include "pc/EmulatedTime.h"
#include "pc/Host.h"
#include "pc/Speaker.h"
#include "render/BandLimitedStep.h"
#include "render/SoundFilters.h"

namespace vyn::audio {

inline constexpr int kSampleRate = 48000;
// The loudest a tone may be: the square's peak as a share of full scale. The filters' overshoot
// stays well inside the rest.
inline constexpr double kToneLevel = 0.3;
// Starts and stops are eased over this many samples (2 ms): no thump, still a crisp click.
inline constexpr int kRampSamples = 96;
// A square above this is out of hearing, and the timer's rests are written as such tones.
inline constexpr double kHighestAudibleHz = 20000;

struct SynthSettings {
    // The small paper cone of the PC's speaker, which did not carry the square's upper
    // harmonics far beyond a few kHz.
    bool smallCone = true;
};

// Sample n lies at emulated time n / kSampleRate seconds on the synthesiser's clock; the first
// sample at or after time t:
std::int64_t firstSampleFrom(Time t);

// A sample as 16-bit PCM, as both the sound file and the sound device take it.
inline std::int16_t toPcm16(float v) {
    return static_cast<std::int16_t>(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

class SpeakerSynth {
public:
    explicit SpeakerSynth(SynthSettings settings = {});

    // The cone's next change (time on the synthesiser's clock). Changes come in time order;
    // one given too late for the samples already worked out takes effect as early as it still
    // can.
    void change(const SpeakerChange& change);
    // The next out.size() samples (-1 to 1). All changes before changesNeededBefore(position()
    // + out.size()) must have been given for them to take effect on time.
    void render(std::span<float> out);

    std::int64_t position() const { return next_; }
    // Nothing given is still to sound: no change waiting, no square, no ramp under way.
    bool atRest() const { return pending_.empty() && divisor_ == 0 && ramps_.empty() && rampStep_ == 0; }
    static Time changesNeededBefore(std::int64_t sampleEnd);

private:
    struct Ramp {
        std::int64_t sample;  // from this sample on
        bool up;
    };

    void workOutThrough(std::int64_t sample);
    void takeChange(const SpeakerChange& change);
    void takeEdge();
    void addEdge(Time at, double height);

    SynthSettings settings_;
    const BandLimitedStep& step_;
    HighPass highPass_;
    LowPass cone_;

    std::deque<SpeakerChange> pending_;
    Time lastChange_ = 0;
    // Every change and edge whose time times kSampleRate is below this has been worked out.
    std::int64_t workedOutBelow_ = 0;

    // The square as the timer drives it.
    std::uint32_t divisor_ = 0;  // 0: no square running
    bool high_ = false;
    Time nextEdge_ = kNever;
    Time squareUntil_ = kNever;  // while a stopped tone fades out
    bool sounding_ = false;

    // The increments of the edges, for the samples from next_ on.
    static constexpr std::size_t kAhead = 64;
    std::array<double, kAhead> ahead_{};
    std::deque<Ramp> ramps_;
    std::int64_t next_ = 0;
    double wave_ = -1;  // the band-limited square, -1 to 1
    int rampStep_ = 0;  // 0 (silent) to kRampSamples (full)
};

}  // namespace vyn::audio
