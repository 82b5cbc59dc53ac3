#pragma once
// Listening to a rendered sound track in tests: which tone sounds where (a Goertzel detector
// over sliding windows), the stretches of one tone, and the times where the wave changes sign.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pc/Machine.h"
#include "render/SpeakerSynth.h"

namespace vyn::test {

using Samples = std::vector<std::int16_t>;

// The sound track of everything the machine's speaker did up to now.
Samples renderTrack(const Machine& machine, audio::SynthSettings settings = {});
// The samples of a WAV file as vyndemo writes it (the data after its 44-byte header).
Samples wavSamples(const std::string& file);
double seconds(std::size_t sample);
std::size_t sampleAt(double seconds);

// The amplitude (share of full scale) of the `hz` component of the samples.
double toneAmplitude(std::span<const std::int16_t> samples, double hz);
double rms(std::span<const std::int16_t> samples);  // share of full scale
double peak(std::span<const std::int16_t> samples);

inline constexpr double kSilence = 0;   // Segment::hz of a stretch with no sound
inline constexpr double kUnknown = -1;  // sound, but none of the tones looked for

struct Segment {
    double hz;  // one of the candidates, kSilence or kUnknown
    double start, length;  // seconds
};

// Windows of `window` seconds every `hop` seconds, each named after the candidate tone that
// dominates it (or silence, or unknown), runs of one name joined.
std::vector<Segment> toneSegments(const Samples& track, std::span<const double> candidates, double window = 0.02,
                                  double hop = 0.005);
// The segments at least `shortest` long that follow one another with exactly these tones,
// from the first place where they do; shorter ones between them are shared out.
std::optional<std::vector<Segment>> findTones(const std::vector<Segment>& segments, std::span<const double> tones,
                                              double shortest = 0.02);
// The spectrum of the first 2^k samples (Blackman-Harris window): the level of each bin in dB
// against the strongest, bin i at i * kSampleRate / size Hz.
std::vector<double> spectrumDb(std::span<const float> samples);
// Times (seconds) where the wave crosses from clearly below zero to clearly above or back.
std::vector<double> signChanges(const Samples& track, double from, double to);

}  // namespace vyn::test
