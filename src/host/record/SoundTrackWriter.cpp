#include "host/record/SoundTrackWriter.h"

#include "host/record/WavFile.h"

namespace vyn::audio {

SoundTrackWriter::SoundTrackWriter(const std::string& path, const SynthSettings& settings)
    : out_(path), renderer_(settings, [this](std::span<const std::int16_t> samples) { take(samples); }) {
    out_.write(out_.canRewrite() ? wavHeader(0, kSampleRate) : streamedWavHeader(kSampleRate));
}

void SoundTrackWriter::change(const SpeakerChange& change) { renderer_.change(change); }

void SoundTrackWriter::take(std::span<const std::int16_t> samples) {
    samples_ += samples.size();
    if (samples_ > kWavMostSamples) throw OutputError("cannot write " + quotedPath(out_.path()) + ": the sound track is too long for a WAV file");
    block_.clear();
    for (const std::int16_t s : samples) appendWavSample(block_, s);
    out_.write(block_);
}

void SoundTrackWriter::finish(Time end) {
    renderer_.finish(end);
    if (out_.canRewrite()) out_.writeAt(0, wavHeader(static_cast<std::uint32_t>(samples_), kSampleRate));
    out_.commit();
}

}  // namespace vyn::audio
