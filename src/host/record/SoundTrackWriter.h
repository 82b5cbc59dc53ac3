#pragma once
// The run's sound track as a 16-bit mono WAV file at 48 kHz, written as the run goes: each
// speaker change is rendered as soon as no later one can touch its samples, so that memory
// stays small however long the run. The header's sizes are filled in at the end (for a pipe,
// which cannot be written twice, it says "to the end of the stream").
#include <cstdint>
#include <string>

#include "host/OutputFile.h"
#include "render/SoundTrack.h"

namespace vyn::audio {

class SoundTrackWriter {
public:
    // Opens `path` (OutputError when it cannot be written).
    explicit SoundTrackWriter(const std::string& path, const SynthSettings& settings = {});
    void change(const SpeakerChange& change);
    // The run ended at `end`: the rest of the track, and the file put in place.
    void finish(Time end);

private:
    void take(std::span<const std::int16_t> samples);

    OutputFile out_;
    SoundTrackRenderer renderer_;
    std::uint64_t samples_ = 0;
    std::string block_;
};

}  // namespace vyn::audio
