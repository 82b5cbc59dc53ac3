#pragma once
// FFmpeg's objects owned as C++ objects: each freed by its own function when its owner goes,
// and each allocation checked where it is made (checked() throws when FFmpeg had no memory).
#include <memory>
#include <stdexcept>
#include <string>

#include "host/ffmpeg/FfmpegLibrary.h"

namespace vyn::video {

struct FreeFormat {
    void operator()(AVFormatContext* f) const { ff::avformat_free_context(f); }
};
struct FreeCodec {
    void operator()(AVCodecContext* c) const { ff::avcodec_free_context(&c); }
};
struct FreeFrame {
    void operator()(AVFrame* f) const { ff::av_frame_free(&f); }
};
struct FreePacket {
    void operator()(AVPacket* p) const { ff::av_packet_free(&p); }
};
// A custom I/O context and the buffer it was given (which FFmpeg may have replaced).
struct FreeIo {
    void operator()(AVIOContext* io) const {
        ff::av_freep(&io->buffer);
        ff::avio_context_free(&io);
    }
};

using FormatHandle = std::unique_ptr<AVFormatContext, FreeFormat>;
using CodecHandle = std::unique_ptr<AVCodecContext, FreeCodec>;
using FrameHandle = std::unique_ptr<AVFrame, FreeFrame>;
using PacketHandle = std::unique_ptr<AVPacket, FreePacket>;
using IoHandle = std::unique_ptr<AVIOContext, FreeIo>;

// Options handed to an opening function, freed whatever it left in them.
class Dictionary {
public:
    Dictionary() = default;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;
    ~Dictionary() { ff::av_dict_free(&dictionary_); }
    void set(const char* key, const char* value) {
        if (ff::av_dict_set(&dictionary_, key, value, 0) < 0) throw std::runtime_error(std::string("no memory for the option ") + key);
    }
    AVDictionary** get() { return &dictionary_; }

private:
    AVDictionary* dictionary_ = nullptr;
};

// `made`, or a std::runtime_error saying which allocation failed.
template <typename T>
T* checked(T* made, const char* what) {
    if (!made) throw std::runtime_error(std::string("no memory for the ") + what);
    return made;
}

}  // namespace vyn::video
