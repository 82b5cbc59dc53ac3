#pragma once
// A run's whole sound track, rendered after the run from the speaker's timeline at exact
// emulated times, and written as a 16-bit mono WAV file at 48 kHz.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "pc/Speaker.h"
#include "render/SpeakerSynth.h"

namespace vyn::audio {

// Samples in the track of a run that ended at `end`: up to then, and the last tone's fade.
std::int64_t soundTrackLength(Time end);
// The track block by block, in order, to `take`; the speaker falls silent at `end`.
void renderSoundTrack(const std::vector<SpeakerChange>& timeline, Time end, const SynthSettings& settings,
                      const std::function<void(std::span<const std::int16_t>)>& take);
// The track as the bytes of a WAV file.
std::string soundTrackWav(const std::vector<SpeakerChange>& timeline, Time end, const SynthSettings& settings = {});
// Written to a temporary file and renamed over `path` when complete; throws std::runtime_error
// naming the path when it cannot be.
void writeSoundTrack(const std::string& path, const std::vector<SpeakerChange>& timeline, Time end);

}  // namespace vyn::audio
