#include "host/record/WavFile.h"

namespace vyn::audio {
namespace {

void put16(std::string& file, std::uint16_t v) {
    file.push_back(static_cast<char>(v & 0xFF));
    file.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& file, std::uint32_t v) {
    put16(file, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(file, static_cast<std::uint16_t>(v >> 16));
}

constexpr std::uint16_t kChannels = 1, kBits = 16, kBlock = kChannels * kBits / 8;

std::string header(std::uint32_t riffBytes, std::uint32_t dataBytes, std::uint32_t sampleRate) {
    std::string file;
    file += "RIFF";
    put32(file, riffBytes);
    file += "WAVE";
    file += "fmt ";
    put32(file, 16);  // the size of the format chunk that follows
    put16(file, 1);   // integer PCM
    put16(file, kChannels);
    put32(file, sampleRate);
    put32(file, sampleRate * kBlock);
    put16(file, kBlock);
    put16(file, kBits);
    file += "data";
    put32(file, dataBytes);
    return file;
}

}  // namespace

std::string wavHeader(std::uint32_t samples, std::uint32_t sampleRate) {
    const std::uint32_t dataBytes = samples * kBlock;
    return header(36 + dataBytes, dataBytes, sampleRate);
}

std::string streamedWavHeader(std::uint32_t sampleRate) { return header(0xFFFFFFFF, 0xFFFFFFFF, sampleRate); }

void appendWavSample(std::string& file, std::int16_t sample) { put16(file, static_cast<std::uint16_t>(sample)); }

}  // namespace vyn::audio
