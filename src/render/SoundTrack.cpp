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

void renderSoundTrack(const std::vector<SpeakerChange>& timeline, Time end, const SynthSettings& settings,
                      const std::function<void(std::span<const std::int16_t>)>& take) {
    SpeakerSynth synth(settings);
    for (const SpeakerChange& change : timeline)
        if (change.at < end) synth.change(change);
    synth.change({end, 0});
    const std::int64_t length = soundTrackLength(end);
    std::array<float, kBlock> block;
    std::array<std::int16_t, kBlock> pcm;
    while (synth.position() < length) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(kBlock, length - synth.position()));
        synth.render(std::span(block).first(n));
        std::transform(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n), pcm.begin(), toPcm16);
        take(std::span(pcm).first(n));
    }
}

}  // namespace vyn::audio
