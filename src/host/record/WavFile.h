#pragma once
// The WAV container for 16-bit mono PCM: a 44-byte RIFF header, then the samples, little-endian.
#include <cstdint>
#include <string>

namespace vyn::audio {

inline constexpr std::size_t kWavHeaderBytes = 44;
// Most samples a WAV file can describe (its sizes are 32-bit).
inline constexpr std::uint64_t kWavMostSamples = (0xFFFFFFFFull - 36) / 2;

// The header of a file of `samples` samples at `sampleRate`.
std::string wavHeader(std::uint32_t samples, std::uint32_t sampleRate);
// The header of a stream whose length is not known when it starts (written to a pipe): both
// sizes 0xFFFFFFFF, which readers take as "up to the end of the stream".
std::string streamedWavHeader(std::uint32_t sampleRate);
void appendWavSample(std::string& file, std::int16_t sample);

}  // namespace vyn::audio
