#pragma once
// A run's whole sound track, rendered from the speaker's timeline at exact emulated times.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "pc/Speaker.h"
#include "render/SpeakerSynth.h"

namespace vyn::audio {

// Samples in the track of a run that ended at `end`: up to then, and the last tone's fade.
std::int64_t soundTrackLength(Time end);
// The track block by block, in order, to `take`; the speaker falls silent at `end`.
void renderSoundTrack(const std::vector<SpeakerChange>& timeline, Time end, const SynthSettings& settings,
                      const std::function<void(std::span<const std::int16_t>)>& take);

}  // namespace vyn::audio
