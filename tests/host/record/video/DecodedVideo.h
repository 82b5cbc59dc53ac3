#pragma once
// A video file read back through FFmpeg's libraries for tests: its streams, every picture's
// time, the pictures shown at chosen times (as RGB), its sound as 16-bit samples, and its
// captions.
#include <cstdint>
#include <string>
#include <vector>

namespace vyn::test {

struct DecodedCaption {
    double start, end;  // seconds, the container's
    std::vector<std::string> lines;
};

struct DecodedVideo {
    std::string videoCodec, audioCodec, captionCodec;  // empty when there is no such stream
    int width = 0, height = 0;
    int frameRateNumerator = 0, frameRateDenominator = 1;  // the stream's nominal rate
    double duration = 0;                                   // seconds, the container's
    std::vector<double> pictureTimes;                      // seconds, in presentation order
    std::vector<std::vector<std::uint8_t>> shownAt;        // RGB of the picture shown at each asked time
    std::vector<std::int16_t> sound;                       // mono (the first channel) at its own rate
    int sampleRate = 0;
    std::vector<DecodedCaption> captions;  // in the order of the stream, empty ones left out
};

// Fails the test (and returns what it has) when the file cannot be read.
DecodedVideo decodeVideo(const std::string& path, const std::vector<double>& times);

// Peak signal-to-noise ratio in dB of two RGB pictures of the same size, `width` dots wide,
// over the means of 2 x 2 dots: at the resolution of 4:2:0 video's colour, so that what is
// measured is the codec's loss and not the colour's halved resolution.
double psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width = 720);

}  // namespace vyn::test
