#pragma once
// The two filters after the square wave: a gentle high-pass that keeps the track free of any
// standing offset (a tone's first half-wave, an odd count's uneven halves), and the low-pass of
// a small paper cone, which softens the square's edges as the PC's own speaker did.
#include <cmath>
#include <numbers>

namespace vyn::audio {

// Filter states this small are let go to zero: they are far below the last bit of the output
// and would otherwise decay through the slow denormal range during long silences.
inline double settled(double v) { return std::abs(v) < 1e-30 ? 0.0 : v; }

// First order, -3 dB at `hz`.
class HighPass {
public:
    HighPass(double hz, double sampleRate) : pole_(std::exp(-2 * std::numbers::pi * hz / sampleRate)) {}
    double operator()(double x) {
        y_ = settled(x - x_ + pole_ * y_);
        x_ = x;
        return y_;
    }

private:
    double pole_;
    double x_ = 0, y_ = 0;
};

// Second order Butterworth (maximally flat, no resonance), -3 dB at `hz`.
class LowPass {
public:
    LowPass(double hz, double sampleRate) {
        const double w = 2 * std::numbers::pi * hz / sampleRate;
        const double alpha = std::sin(w) / std::sqrt(2.0);
        const double a0 = 1 + alpha;
        b0_ = (1 - std::cos(w)) / 2 / a0;
        b1_ = (1 - std::cos(w)) / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = settled(b0_ * x + s1_);
        s1_ = settled(b1_ * x - a1_ * y + s2_);
        s2_ = settled(b0_ * x - a2_ * y);
        return y;
    }

private:
    double b0_, b1_, a1_, a2_;  // b2 equals b0 for a low-pass
    double s1_ = 0, s2_ = 0;
};

}  // namespace vyn::audio
