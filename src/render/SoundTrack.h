#pragma once
// A run's whole sound track, rendered from the speaker's changes at exact emulated times.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "pc/Speaker.h"
#include "render/SpeakerSynth.h"

namespace vyn::audio {

using TakeSamples = std::function<void(std::span<const std::int16_t>)>;

// Samples in the track of a run that ended at `end`: up to then, and the last tone's fade.
std::int64_t soundTrackLength(Time end);

// The track as the run goes: each change is given as it happens, and the samples that no
// later change can touch any more are handed on at once, so that nothing but the synthesiser's
// few hundred bytes of state is kept. The samples are those of the whole track rendered at
// once, to the bit.
class SoundTrackRenderer {
public:
    SoundTrackRenderer(const SynthSettings& settings, TakeSamples take);
    // Changes come in time order.
    void change(const SpeakerChange& change);
    // The speaker falls silent at `end`, the time the run ended (no earlier than any change):
    // the rest of the track, up to soundTrackLength(end).
    void finish(Time end);

private:
    void renderTo(std::int64_t sampleEnd);

    SpeakerSynth synth_;
    TakeSamples take_;
    // The changes at the latest time seen: held back, for a change at the very end of the run
    // does not sound.
    std::vector<SpeakerChange> latest_;
};

// The track block by block, in order, to `take`; the speaker falls silent at `end`.
void renderSoundTrack(const std::vector<SpeakerChange>& timeline, Time end, const SynthSettings& settings, const TakeSamples& take);

}  // namespace vyn::audio
