#pragma once
// Which container a video's name asks for, and which of this FFmpeg's encoders make it: each
// container's encoders best first, with the settings that suit a text screen.
#include <string>
#include <vector>

#include "host/ffmpeg/FfmpegLibrary.h"

namespace vyn::video {

// The container for a path by its extension ("mp4", "webm", "gif"); empty when none fits.
std::string containerFor(const std::string& path);

struct Encoders {
    const AVCodec* video = nullptr;
    const AVCodec* audio = nullptr;      // none for a container without sound
    const AVCodec* subtitles = nullptr;  // the captions' track: none in a GIF
};

// The first encoders of the container's lists that this FFmpeg has; throws std::runtime_error
// saying what is missing ("this FFmpeg has no H.264 encoder").
Encoders chooseEncoders(const std::string& container);

// The settings of an encoder of this program's pictures or of its sound, made in `context`.
void pictureSettings(const AVCodec* codec, int fps, AVCodecContext* context);
void soundSettings(const AVCodec* codec, AVCodecContext* context);
// Captions in milliseconds, for a picture of `width` x `height`; their style is a plain
// line of text at the bottom, as the encoders take it (an ASS header).
void subtitleSettings(int width, int height, AVCodecContext* context);
// The options that go with them to the encoder's opening.
struct EncoderOption {
    const char* key;
    const char* value;
};
std::vector<EncoderOption> encoderOptions(const AVCodec* codec);

// The sample format to give an encoder of one channel: float where it takes it, else 16 bits;
// AV_SAMPLE_FMT_NONE when it takes neither.
AVSampleFormat sampleFormatFor(const AVCodec* codec);

}  // namespace vyn::video
