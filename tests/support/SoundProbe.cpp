#include "support/SoundProbe.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "render/SoundTrack.h"

namespace vyn::test {
namespace {

constexpr double kFullScale = 32767;
constexpr double kSilentRms = 0.01;

}  // namespace

Samples renderTrack(const Machine& machine, audio::SynthSettings settings) {
    Samples track;
    audio::renderSoundTrack(machine.speaker().timeline(), machine.now(), settings,
                            [&](std::span<const std::int16_t> block) { track.insert(track.end(), block.begin(), block.end()); });
    return track;
}

Samples wavSamples(const std::string& file) {
    Samples samples;
    for (std::size_t i = 44; i + 1 < file.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(file[i]) |
                                                    static_cast<unsigned char>(file[i + 1]) << 8));
    return samples;
}

double seconds(std::size_t sample) { return static_cast<double>(sample) / audio::kSampleRate; }
std::size_t sampleAt(double seconds) { return static_cast<std::size_t>(std::llround(seconds * audio::kSampleRate)); }

double toneAmplitude(std::span<const std::int16_t> samples, double hz) {
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / audio::kSampleRate);
    double s1 = 0, s2 = 0;
    for (const std::int16_t x : samples) {
        const double s = x / kFullScale + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
}

double rms(std::span<const std::int16_t> samples) {
    double sum = 0;
    for (const std::int16_t x : samples) sum += (x / kFullScale) * (x / kFullScale);
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

double peak(std::span<const std::int16_t> samples) {
    int most = 0;
    for (const std::int16_t x : samples) most = std::max(most, std::abs(static_cast<int>(x)));
    return most / kFullScale;
}

std::vector<Segment> toneSegments(const Samples& track, std::span<const double> candidates, double window, double hop) {
    const std::size_t length = sampleAt(window), step = sampleAt(hop);
    std::vector<Segment> segments;
    for (std::size_t at = 0; at + length <= track.size(); at += step) {
        const std::span<const std::int16_t> w(track.data() + at, length);
        const double level = rms(w);
        double hz = kSilence;
        if (level >= kSilentRms) {
            // A square wave's fundamental carries about 1.3 times its RMS; a tone that falls
            // between candidates, or a mixture, does not come near.
            hz = kUnknown;
            double best = 0;
            for (const double c : candidates) {
                const double a = toneAmplitude(w, c);
                if (a > best) best = a, hz = c;
            }
            if (best < level) hz = kUnknown;
        }
        const double start = seconds(at) + window / 2 - hop / 2;
        if (!segments.empty() && segments.back().hz == hz) segments.back().length += hop;
        else segments.push_back({hz, start, hop});
    }
    return segments;
}

std::optional<std::vector<Segment>> findTones(const std::vector<Segment>& segments, std::span<const double> tones,
                                              double shortest) {
    // Short runs are windows that straddled two tones: the boundary lies in their middle.
    std::vector<Segment> kept;
    for (const Segment& s : segments) {
        if (s.length < shortest) continue;
        if (!kept.empty() && kept.back().hz == s.hz) {
            kept.back().length = s.start + s.length - kept.back().start;
            continue;
        }
        Segment next = s;
        if (!kept.empty()) {
            const double gap = s.start - (kept.back().start + kept.back().length);
            kept.back().length += gap / 2;
            next.start -= gap / 2;
            next.length += gap / 2;
        }
        kept.push_back(next);
    }
    for (std::size_t first = 0; first + tones.size() <= kept.size(); ++first) {
        if (std::equal(tones.begin(), tones.end(), kept.begin() + static_cast<std::ptrdiff_t>(first),
                       [](double hz, const Segment& s) { return s.hz == hz; }))
            return std::vector<Segment>(kept.begin() + static_cast<std::ptrdiff_t>(first),
                                        kept.begin() + static_cast<std::ptrdiff_t>(first + tones.size()));
    }
    return std::nullopt;
}

std::vector<double> spectrumDb(std::span<const float> samples) {
    std::size_t n = 1;
    while (n * 2 <= samples.size()) n *= 2;
    std::vector<std::complex<double>> x(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double p = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1);
        const double w = 0.35875 - 0.48829 * std::cos(p) + 0.14128 * std::cos(2 * p) - 0.01168 * std::cos(3 * p);
        x[i] = samples[i] * w;
    }
    // Iterative radix-2 transform.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> root = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k, w *= root) {
                const auto u = x[i + k], v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> db(n / 2);
    double strongest = 0;
    for (std::size_t i = 0; i < n / 2; ++i) strongest = std::max(strongest, std::norm(x[i]));
    for (std::size_t i = 0; i < n / 2; ++i) db[i] = 10 * std::log10(std::norm(x[i]) / strongest + 1e-30);
    return db;
}

std::vector<double> signChanges(const Samples& track, double from, double to) {
    constexpr int kHysteresis = 100;  // about -50 dB: the quiet ends of a fade do not count
    std::vector<double> changes;
    int side = 0;
    std::size_t last = 0;
    for (std::size_t i = sampleAt(from); i < std::min(track.size(), sampleAt(to)); ++i) {
        const int x = track[i];
        const int now = x > kHysteresis ? 1 : x < -kHysteresis ? -1 : 0;
        if (now != 0 && now != side) {
            // Placed where the wave passed zero, between the last sample on the old side and
            // this one.
            if (side != 0) {
                std::size_t k = last;
                while (k + 1 < i && (track[k + 1] > 0) == (side > 0) && track[k + 1] != 0) ++k;
                const double a = track[k], b = track[k + 1];
                changes.push_back(seconds(k) + (a / (a - b)) / audio::kSampleRate);
            }
            side = now;
        }
        if (now != 0 && now == side) last = i;
    }
    return changes;
}

}  // namespace vyn::test
