#include "host/record/SoundTrackFile.h"

#include <stdexcept>

#include "host/Files.h"
#include "host/record/WavFile.h"
#include "render/SoundTrack.h"

namespace vyn::audio {

std::string soundTrackWav(const std::vector<SpeakerChange>& timeline, Time end, const SynthSettings& settings) {
    const std::int64_t length = soundTrackLength(end);
    if (static_cast<std::uint64_t>(length) > kWavMostSamples)
        throw std::length_error("the sound track is too long for a WAV file");
    std::string file;
    file.reserve(kWavHeaderBytes + 2 * static_cast<std::size_t>(length));
    appendWavHeader(file, static_cast<std::uint32_t>(length), kSampleRate);
    renderSoundTrack(timeline, end, settings, [&](std::span<const std::int16_t> samples) {
        for (const std::int16_t s : samples) appendWavSample(file, s);
    });
    return file;
}

void writeSoundTrack(const std::string& path, const std::vector<SpeakerChange>& timeline, Time end) {
    std::string file;
    try {
        file = soundTrackWav(timeline, end);
    } catch (const std::length_error& e) {
        throw std::runtime_error("cannot write " + path + ": " + e.what());
    }
    writeFileAtomically(path, file);
}

}  // namespace vyn::audio
