#pragma once
// A video file made through FFmpeg's libraries: RGB pictures on a fixed frame grid, the
// sound track (mono at 48 kHz) and captions, muxed by the file's extension into .mp4 (H.264 +
// AAC, captions as mov_text), .webm (VP9, else VP8, + Opus, else Vorbis, captions as WebVTT)
// or .gif (pictures only). A frame that repeats
// the last picture is stored as that picture lasting longer, so a still costs nothing; the
// frame times stay on the grid of the frame rate. It is written through the program's output
// writer, to a temporary file beside the target that becomes it in finish(); a video given up
// on (an error, or destroyed unfinished) leaves nothing behind.
//
// Its parts: VideoEncoders (the container and its encoders), PixelConversion (the raster as the
// encoder takes it, only the rows that changed), FfmpegHandles (FFmpeg's objects, owned),
// VideoOutput (the bytes through OutputFile).
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vyn::video {

struct VideoSettings {
    int width = 720, height = 400;
    int fps = 30;
};

// Loads FFmpeg's libraries (once): empty when they are there, else the message that says which
// are needed and why they cannot be had.
std::string librariesMissing();

class VideoFile {
public:
    // Throws std::runtime_error naming the path and the reason (OutputError when the file
    // cannot be made).
    VideoFile(const std::string& path, const VideoSettings& settings);
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    // The next frame: width * height dots, red, green, blue each, row after row.
    void picture(std::span<const std::uint8_t> rgb);
    // The next frame shows the same as the last.
    void samePicture();
    // More of the sound track, samples from -1 to 1 at 48 kHz (ignored by containers
    // without sound).
    void sound(std::span<const float> samples);
    // A caption of `lines`, shown from `startMilliseconds` to `endMilliseconds` of the video;
    // captions come in the order of their starts, each once its end is known, which may be
    // long after the pictures of its time (ignored by containers without captions).
    void caption(std::int64_t startMilliseconds, std::int64_t endMilliseconds, std::span<const std::string> lines);
    // Everything encoded, the file complete and in place.
    void finish();

    bool hasSound() const;
    bool hasCaptions() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace vyn::video
