#include "host/record/VideoOutput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vyn::video {
namespace {

constexpr int kBufferBytes = 64 * 1024;

// A new position from a muxer's seek, or -1 for one before the start.
std::int64_t seekTarget(std::int64_t offset, int whence, std::uint64_t position, std::uint64_t size) {
    switch (whence) {
    case SEEK_SET: return offset;
    case SEEK_CUR: return static_cast<std::int64_t>(position) + offset;
    case SEEK_END: return static_cast<std::int64_t>(size) + offset;
    default: return -1;
    }
}

IoHandle makeIo(void* opaque, bool writing, int (*read)(void*, std::uint8_t*, int), int (*write)(void*, std::uint8_t*, int),
                std::int64_t (*seek)(void*, std::int64_t, int)) {
    auto* buffer = static_cast<unsigned char*>(checked(ff::av_malloc(kBufferBytes), "video's output buffer"));
    AVIOContext* io = ff::avio_alloc_context(buffer, kBufferBytes, writing ? 1 : 0, opaque, read, write, seek);
    if (!io) {
        ff::av_freep(&buffer);
        throw std::runtime_error("no memory for the video's output");
    }
    return IoHandle(io);
}

}  // namespace

// The muxer's second look at the file: reads from the bytes already written.
struct VideoOutput::Reader {
    VideoOutput* output;
    std::uint64_t position = 0;
    IoHandle io;

    static int read(void* opaque, std::uint8_t* bytes, int size) {
        auto* r = static_cast<Reader*>(opaque);
        try {
            const std::size_t n = r->output->file_.readAt(r->position, reinterpret_cast<char*>(bytes), static_cast<std::size_t>(size));
            r->position += n;
            return n == 0 ? AVERROR_EOF : static_cast<int>(n);
        } catch (const OutputError& e) {
            r->output->failure_ = e.what();
            return AVERROR(EIO);
        }
    }
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto* r = static_cast<Reader*>(opaque);
        const std::uint64_t size = r->output->file_.size();
        if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(size);
        const std::int64_t to = seekTarget(offset, whence & ~AVSEEK_FORCE, r->position, size);
        if (to < 0) return AVERROR(EINVAL);
        r->position = static_cast<std::uint64_t>(to);
        return to;
    }
};

VideoOutput::VideoOutput(const std::string& path) : file_(path) {}

VideoOutput::~VideoOutput() = default;

void VideoOutput::attach(AVFormatContext* format) {
    io_ = makeIo(this, true, nullptr, &VideoOutput::write, &VideoOutput::seek);
    format->pb = io_.get();
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->opaque = this;
    format->io_open = &VideoOutput::openForReading;
    format->io_close2 = &VideoOutput::closeReading;
}

// At the muxer's position: OutputFile moves there (a gap of zeros past the end) and writes.
void VideoOutput::put(const std::uint8_t* bytes, std::size_t size) {
    if (file_.tell() != position_ && !file_.seek(position_)) throw OutputError("cannot write " + file_.path() + ": it cannot be gone back in");
    file_.write(std::string_view(reinterpret_cast<const char*>(bytes), size));
    position_ += size;
}

int VideoOutput::write(void* opaque, std::uint8_t* bytes, int size) {
    auto* self = static_cast<VideoOutput*>(opaque);
    try {
        self->put(bytes, static_cast<std::size_t>(size));
        return size;
    } catch (const OutputError& e) {
        self->failure_ = e.what();
        return AVERROR(EIO);
    }
}

std::int64_t VideoOutput::seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<VideoOutput*>(opaque);
    const std::uint64_t size = self->file_.size();
    if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(size);
    const std::int64_t to = seekTarget(offset, whence & ~AVSEEK_FORCE, self->position_, size);
    if (to < 0) return AVERROR(EINVAL);
    self->position_ = static_cast<std::uint64_t>(to);
    return to;
}

int VideoOutput::openForReading(AVFormatContext* format, AVIOContext** io, const char*, int flags, AVDictionary**) {
    auto* self = static_cast<VideoOutput*>(format->opaque);
    // Only the file being written can be opened, and only to be read back.
    if (flags & AVIO_FLAG_WRITE) return AVERROR(EPERM);
    try {
        // What the muxer wrote last must be in the file before it is read.
        ff::avio_flush(self->io_.get());
        auto reader = std::make_unique<Reader>();
        reader->output = self;
        reader->io = makeIo(reader.get(), false, &Reader::read, nullptr, &Reader::seek);
        *io = reader->io.get();
        self->readers_.push_back(std::move(reader));
        return 0;
    } catch (const std::runtime_error&) {
        return AVERROR(ENOMEM);
    }
}

int VideoOutput::closeReading(AVFormatContext* format, AVIOContext* io) {
    auto* self = static_cast<VideoOutput*>(format->opaque);
    std::erase_if(self->readers_, [io](const std::unique_ptr<Reader>& r) { return r->io.get() == io; });
    return 0;
}

void VideoOutput::commit() {
    ff::avio_flush(io_.get());
    if (failure_) throw OutputError(*failure_);
    file_.commit();
}

}  // namespace vyn::video
