#pragma once
// The run's sound track as a 16-bit mono WAV file at 48 kHz.
#include <string>
#include <vector>

#include "pc/Speaker.h"
#include "render/SpeakerSynth.h"

namespace vyn::audio {

// The track as the bytes of a WAV file.
std::string soundTrackWav(const std::vector<SpeakerChange>& timeline, Time end, const SynthSettings& settings = {});
// Written to a temporary file and renamed over `path` when complete; throws std::runtime_error
// naming the path when it cannot be.
void writeSoundTrack(const std::string& path, const std::vector<SpeakerChange>& timeline, Time end);

}  // namespace vyn::audio
