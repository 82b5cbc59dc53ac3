#pragma once
// The bytes of a video as FFmpeg's muxers write them, through the program's one output writer
// (OutputFile): to a temporary file beside the target, which becomes the target only when the
// video is complete. A muxer that goes back (an .mp4's sizes, a .webm's cues) writes over what
// it wrote; one that moves its index to the front (an .mp4 that starts playing at once) reads
// the file back through a second context of its own.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/OutputFile.h"
#include "host/record/FfmpegHandles.h"

namespace vyn::video {

class VideoOutput {
public:
    // Throws OutputError ("cannot write 'PATH': reason").
    explicit VideoOutput(const std::string& path);
    VideoOutput(const VideoOutput&) = delete;
    VideoOutput& operator=(const VideoOutput&) = delete;
    ~VideoOutput();

    // Makes `format` write here (and read back from here).
    void attach(AVFormatContext* format);
    // Everything written out, the file in place. Throws OutputError.
    void commit();
    // Why the last write or read failed, once it has.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    struct Reader;
    static int write(void* opaque, std::uint8_t* bytes, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);
    static int openForReading(AVFormatContext* format, AVIOContext** io, const char* url, int flags, AVDictionary** options);
    static int closeReading(AVFormatContext* format, AVIOContext* io);
    void put(const std::uint8_t* bytes, std::size_t size);

    OutputFile file_;
    IoHandle io_;
    std::uint64_t position_ = 0;  // where the muxer writes next
    std::vector<std::unique_ptr<Reader>> readers_;
    std::optional<std::string> failure_;
};

}  // namespace vyn::video
