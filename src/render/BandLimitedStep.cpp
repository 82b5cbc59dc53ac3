#include "render/BandLimitedStep.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vyn::audio {
namespace {

// The impulse reaches 15 samples either way, so every step is complete within kReach samples
// whatever its fraction. With the cut at half the sample rate and a Kaiser window of beta 8 the
// pass band runs to about 20 kHz and the stop band, about 80 dB down, starts near 28 kHz:
// whatever folds back lands above 20 kHz, out of hearing.
constexpr int kHalfWidth = BandLimitedStep::kReach - 1;
constexpr double kCutoff = 0.5;  // cycles per sample
constexpr double kBeta = 8.0;
constexpr int kFine = 16;  // integration points per table phase

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
        if (term < sum * 1e-17) break;
    }
    return sum;
}

double impulse(double x) {
    const double r = x / kHalfWidth;
    if (r <= -1 || r >= 1) return 0;
    const double window = besselI0(kBeta * std::sqrt(1 - r * r)) / besselI0(kBeta);
    const double a = 2 * std::numbers::pi * kCutoff * x;
    const double sinc = x == 0 ? 1.0 : std::sin(a) / a;
    return window * sinc;
}

}  // namespace

const BandLimitedStep& BandLimitedStep::instance() {
    static const BandLimitedStep step;
    return step;
}

BandLimitedStep::BandLimitedStep() {
    // The step, integrated on a fine grid from -kHalfWidth to +kHalfWidth and scaled to end at 1.
    const int points = 2 * kHalfWidth * kPhases * kFine;
    const double dx = 1.0 / (kPhases * kFine);
    std::vector<double> integral(static_cast<std::size_t>(points) + 1, 0.0);
    double previous = impulse(-kHalfWidth);
    for (int i = 1; i <= points; ++i) {
        const double here = impulse(-kHalfWidth + i * dx);
        integral[static_cast<std::size_t>(i)] = integral[static_cast<std::size_t>(i - 1)] + (previous + here) * dx / 2;
        previous = here;
    }
    const double total = integral.back();
    // The step at x samples after the edge, x a whole number of phases.
    const auto step = [&](int phases) {
        const int fromStart = phases + kHalfWidth * kPhases;
        if (fromStart <= 0) return 0.0;
        if (fromStart >= 2 * kHalfWidth * kPhases) return 1.0;
        return integral[static_cast<std::size_t>(fromStart * kFine)] / total;
    };
    for (int j = 0; j <= kPhases; ++j) {
        for (int e = 0; e < kTaps; ++e) {
            const int k = e - kReach + 1;  // the sample this element belongs to
            rows_[static_cast<std::size_t>(j)][static_cast<std::size_t>(e)] =
                step(k * kPhases - j) - step((k - 1) * kPhases - j);
        }
    }
}

void BandLimitedStep::increments(double fraction, std::span<double, kTaps> out) const {
    const double at = fraction * kPhases;
    const int j = std::min(static_cast<int>(at), kPhases - 1);
    const double t = at - j;
    const auto& a = rows_[static_cast<std::size_t>(j)];
    const auto& b = rows_[static_cast<std::size_t>(j + 1)];
    for (int e = 0; e < kTaps; ++e)
        out[static_cast<std::size_t>(e)] = a[static_cast<std::size_t>(e)] + t * (b[static_cast<std::size_t>(e)] - a[static_cast<std::size_t>(e)]);
}

}  // namespace vyn::audio
