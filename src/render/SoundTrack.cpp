#include "render/SoundTrack.h"

#include <algorithm>
#include <array>

namespace vyn::audio {
namespace {

// After the end: the last fade, and the edges' reach beyond it.
constexpr std::int64_t kTail = kRampSamples + 2 * BandLimitedStep::kReach;
constexpr std::size_t kBlock = 4096;

}  // namespace

std::int64_t soundTrackLength(Time end) { return firstSampleFrom(end) + kTail; }

SoundTrackRenderer::SoundTrackRenderer(const SynthSettings& settings, TakeSamples take) : synth_(settings), take_(std::move(take)) {}

void SoundTrackRenderer::change(const SpeakerChange& change) {
    if (!latest_.empty() && latest_.back().at < change.at) {
        for (const SpeakerChange& c : latest_) synth_.change(c);
        latest_.clear();
    }
    if (latest_.empty()) {
        // Every change still to come lies at change.at or later. Sample n is worked out with
        // the changes before (n + kReach) samples' time, so the samples up to the one whose
        // reach ends at change.at are final.
        const std::int64_t reachEnd = change.at * kSampleRate / kUnitsPerSecond;
        renderTo(reachEnd - BandLimitedStep::kReach + 1);
    }
    latest_.push_back(change);
}

void SoundTrackRenderer::finish(Time end) {
    for (const SpeakerChange& c : latest_)
        if (c.at < end) synth_.change(c);
    latest_.clear();
    synth_.change({end, 0});
    renderTo(soundTrackLength(end));
}

void SoundTrackRenderer::renderTo(std::int64_t sampleEnd) {
    std::array<float, kBlock> block;
    std::array<std::int16_t, kBlock> pcm;
    while (synth_.position() < sampleEnd) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(kBlock, sampleEnd - synth_.position()));
        synth_.render(std::span(block).first(n));
        std::transform(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n), pcm.begin(), toPcm16);
        take_(std::span(pcm).first(n));
    }
}

void renderSoundTrack(const std::vector<SpeakerChange>& timeline, Time end, const SynthSettings& settings, const TakeSamples& take) {
    SoundTrackRenderer renderer(settings, take);
    for (const SpeakerChange& change : timeline)
        if (change.at < end) renderer.change(change);
    renderer.finish(end);
}

}  // namespace vyn::audio
