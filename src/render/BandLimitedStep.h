#pragma once
// The band-limited step: how one edge of the speaker's square wave is spread over the samples
// around it, so that a wave made of such edges has nothing above the band the output can carry
// (no aliasing of the square's upper harmonics back into hearing). A Kaiser-windowed sinc,
// integrated, tabulated at fractions of a sample and interpolated between them.
#include <array>
#include <span>

namespace vyn::audio {

class BandLimitedStep {
public:
    // Samples on each side of the edge that an edge touches.
    static constexpr int kReach = 16;
    static constexpr int kTaps = 2 * kReach;

    static const BandLimitedStep& instance();

    // The increments, summing to exactly one step, of an edge `fraction` (0 <= fraction < 1)
    // of a sample after sample 0: element k belongs to sample k - kReach + 1, so that the
    // edge lies between elements kReach - 1 and kReach.
    void increments(double fraction, std::span<double, kTaps> out) const;

private:
    BandLimitedStep();

    static constexpr int kPhases = 64;  // table rows per sample; linear in between
    std::array<std::array<double, kTaps>, kPhases + 1> rows_{};
};

}  // namespace vyn::audio
