#include "host/record/VideoFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "render/SpeakerSynth.h"
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace vyn::video {
namespace {

constexpr int kSampleRate = audio::kSampleRate;

std::string extensionOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string averror(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The first encoder of the list that this FFmpeg has.
const AVCodec* firstEncoder(const std::vector<const char*>& names) {
    for (const char* name : names)
        if (const AVCodec* c = avcodec_find_encoder_by_name(name)) return c;
    return nullptr;
}

struct Choice {
    std::vector<const char*> video, audio;
};

// Each container's encoders, best first: the native H.264 and AAC names cover an FFmpeg
// built without libx264 (a hardware or other H.264 encoder), VP8 and Vorbis an older libvpx.
Choice choiceFor(const std::string& container) {
    if (container == "mp4") return {{"libx264", "h264_v4l2m2m", "h264_vaapi", "h264_qsv", "h264_nvenc"}, {"aac"}};
    if (container == "webm") return {{"libvpx-vp9", "libvpx"}, {"libopus", "libvorbis"}};
    return {{"gif"}, {}};
}

AVSampleFormat sampleFormatFor(const AVCodec* codec) {
    // One channel: planar and packed float are the same samples.
    for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_FLT) return *f;
    for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == AV_SAMPLE_FMT_S16) return *f;
    return AV_SAMPLE_FMT_NONE;
}

}  // namespace

std::string containerFor(const std::string& path) {
    const std::string ext = extensionOf(path);
    if (ext == "mp4" || ext == "m4v") return "mp4";
    if (ext == "webm") return "webm";
    if (ext == "gif") return "gif";
    return "";
}

struct VideoFile::Parts {
    std::string path, temp;
    VideoSettings settings;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVStream* videoStream = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* soundFrame = nullptr;
    AVPacket* packet = nullptr;
    std::int64_t nextFrame = 0;
    std::int64_t nextSample = 0;
    std::int64_t lastSent = -1;  // the frame time of the last picture sent
    std::vector<float> pendingSound;
    bool opened = false, done = false;
    // A GIF's palette: the colours in the order they were first seen.
    std::unordered_map<std::uint32_t, std::uint8_t> paletteIndex;
    std::vector<std::uint32_t> palette;

    ~Parts() {
        if (format && opened && !done) avio_closep(&format->pb);
        avformat_free_context(format);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_frame_free(&frame);
        av_frame_free(&soundFrame);
        av_packet_free(&packet);
        if (!done && !temp.empty()) ::unlink(temp.c_str());
    }

    [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error("cannot write " + path + ": " + what); }
    void check(int code, const char* what) const {
        if (code < 0) fail(std::string(what) + ": " + averror(code));
    }

    void drain(AVCodecContext* codec, AVStream* stream) {
        for (;;) {
            const int r = avcodec_receive_packet(codec, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
            check(r, "encoding");
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            check(av_interleaved_write_frame(format, packet), "writing");
        }
    }
    void send(AVCodecContext* codec, AVStream* stream, AVFrame* f) {
        check(avcodec_send_frame(codec, f), "encoding");
        drain(codec, stream);
    }

    // The picture in `frame` as the next frame. A frame that shows the same as the one before
    // is not sent again: the picture stands until the next one's time, which costs nothing
    // to encode or to store and plays the same.
    void encodePicture() {
        lastSent = nextFrame++;
        frame->pts = video->codec->id == AV_CODEC_ID_GIF ? (lastSent * 100 + settings.fps / 2) / settings.fps : lastSent;
        send(video, videoStream, frame);
    }

    void openVideo(const AVCodec* codec) {
        video = avcodec_alloc_context3(codec);
        video->width = settings.width;
        video->height = settings.height;
        // A GIF counts its delays in hundredths of a second: frame times rounded on that grid
        // one by one keep the pace exact over the whole video.
        video->time_base = codec->id == AV_CODEC_ID_GIF ? AVRational{1, 100} : AVRational{1, settings.fps};
        video->framerate = AVRational{settings.fps, 1};
        video->pix_fmt = codec->id == AV_CODEC_ID_GIF ? AV_PIX_FMT_PAL8 : AV_PIX_FMT_YUV420P;
        video->gop_size = settings.fps * 10;
        video->colorspace = AVCOL_SPC_SMPTE170M;
        video->color_range = AVCOL_RANGE_MPEG;
        if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        // Sharp text on flat colours: quality where it changes, next to nothing for stills.
        if (codec->id == AV_CODEC_ID_H264) {
            av_dict_set(&options, "preset", "veryfast", 0);
            av_dict_set(&options, "tune", "animation", 0);
            av_dict_set(&options, "crf", "20", 0);
        } else if (codec->id == AV_CODEC_ID_VP9 || codec->id == AV_CODEC_ID_VP8) {
            av_dict_set(&options, "deadline", "realtime", 0);
            av_dict_set(&options, "cpu-used", "8", 0);
            av_dict_set(&options, "crf", "30", 0);
            av_dict_set(&options, "b", "0", 0);
            av_dict_set(&options, "row-mt", "1", 0);
        }
        const int r = avcodec_open2(video, codec, &options);
        av_dict_free(&options);
        check(r, codec->name);
        videoStream = avformat_new_stream(format, nullptr);
        videoStream->time_base = video->time_base;
        videoStream->avg_frame_rate = video->framerate;
        check(avcodec_parameters_from_context(videoStream->codecpar, video), "video stream");

        frame = av_frame_alloc();
        frame->format = video->pix_fmt;
        frame->width = settings.width;
        frame->height = settings.height;
        check(av_frame_get_buffer(frame, 0), "picture");
    }

    void openAudio(const AVCodec* codec) {
        audio = avcodec_alloc_context3(codec);
        audio->sample_rate = kSampleRate;
        audio->sample_fmt = sampleFormatFor(codec);
        if (audio->sample_fmt == AV_SAMPLE_FMT_NONE) fail(std::string(codec->name) + " takes no float or 16-bit samples");
        av_channel_layout_default(&audio->ch_layout, 1);
        audio->bit_rate = codec->id == AV_CODEC_ID_OPUS ? 64000 : 128000;
        audio->time_base = AVRational{1, kSampleRate};
        if (format->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        // The two-loop search of FFmpeg's AAC encoder costs more than the picture for a square
        // wave's few partials; the fast coder sounds the same on them.
        if (codec->id == AV_CODEC_ID_AAC) av_dict_set(&options, "aac_coder", "fast", 0);
        const int r = avcodec_open2(audio, codec, &options);
        av_dict_free(&options);
        check(r, codec->name);
        audioStream = avformat_new_stream(format, nullptr);
        audioStream->time_base = audio->time_base;
        check(avcodec_parameters_from_context(audioStream->codecpar, audio), "sound stream");

        soundFrame = av_frame_alloc();
        soundFrame->format = audio->sample_fmt;
        soundFrame->sample_rate = kSampleRate;
        av_channel_layout_default(&soundFrame->ch_layout, 1);
        soundFrame->nb_samples = (codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) || audio->frame_size == 0 ? 1024 : audio->frame_size;
        check(av_frame_get_buffer(soundFrame, 0), "sound frame");
    }

    // Whole sound frames from what is pending; with `last`, the rest too.
    void encodeSound(bool last) {
        const auto size = static_cast<std::size_t>(soundFrame->nb_samples);
        std::size_t used = 0;
        while (pendingSound.size() - used >= size || (last && used < pendingSound.size())) {
            check(av_frame_make_writable(soundFrame), "sound frame");
            const std::size_t n = std::min(size, pendingSound.size() - used);
            const bool variable = (audio->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) != 0;
            // The last frame of an encoder with a fixed frame size is filled up with silence.
            const std::size_t count = variable ? n : size;
            soundFrame->nb_samples = static_cast<int>(count);
            for (std::size_t i = 0; i < count; ++i) {
                const float v = i < n ? pendingSound[used + i] : 0.0f;
                if (audio->sample_fmt == AV_SAMPLE_FMT_S16)
                    reinterpret_cast<std::int16_t*>(soundFrame->data[0])[i] = audio::toPcm16(v);
                else
                    reinterpret_cast<float*>(soundFrame->data[0])[i] = v;
            }
            soundFrame->pts = nextSample;
            nextSample += static_cast<std::int64_t>(count);
            used += n;
            send(audio, audioStream, soundFrame);
            soundFrame->nb_samples = static_cast<int>(size);
        }
        pendingSound.erase(pendingSound.begin(), pendingSound.begin() + static_cast<std::ptrdiff_t>(used));
    }

    // BT.601 in the studio range, as the stream says; each chroma sample the mean of its four
    // dots. The text modes' few flat colours need no filtering, and this is several times
    // faster than a general converter.
    void toYuv(std::span<const std::uint8_t> rgb) {
        const int w = settings.width, h = settings.height;
        const auto at = [&](int x, int y) { return rgb.data() + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)); };
        for (int y = 0; y < h; ++y) {
            std::uint8_t* luma = frame->data[0] + y * frame->linesize[0];
            const std::uint8_t* d = at(0, y);
            for (int x = 0; x < w; ++x, d += 3) luma[x] = static_cast<std::uint8_t>(((66 * d[0] + 129 * d[1] + 25 * d[2] + 128) >> 8) + 16);
        }
        for (int y = 0; y < h / 2; ++y) {
            std::uint8_t* u = frame->data[1] + y * frame->linesize[1];
            std::uint8_t* v = frame->data[2] + y * frame->linesize[2];
            for (int x = 0; x < w / 2; ++x) {
                const std::uint8_t* a = at(2 * x, 2 * y);
                const std::uint8_t* b = at(2 * x, 2 * y + 1);
                const int r = a[0] + a[3] + b[0] + b[3], g = a[1] + a[4] + b[1] + b[4], bl = a[2] + a[5] + b[2] + b[5];
                u[x] = static_cast<std::uint8_t>(((-38 * r - 74 * g + 112 * bl + 512) >> 10) + 128);
                v[x] = static_cast<std::uint8_t>(((112 * r - 94 * g - 18 * bl + 512) >> 10) + 128);
            }
        }
    }

    void toPalette(std::span<const std::uint8_t> rgb) {
        std::uint8_t* out = frame->data[0];
        for (int y = 0; y < settings.height; ++y)
            for (int x = 0; x < settings.width; ++x) {
                const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(settings.width) + static_cast<std::size_t>(x));
                const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(rgb[i]) << 16 |
                                             static_cast<std::uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
                auto it = paletteIndex.find(colour);
                if (it == paletteIndex.end()) {
                    // The text modes show at most a few dozen colours; past 256 the last entry stands in.
                    const auto index = static_cast<std::uint8_t>(std::min<std::size_t>(palette.size(), 255));
                    if (palette.size() < 256) palette.push_back(colour);
                    it = paletteIndex.emplace(colour, index).first;
                }
                out[y * frame->linesize[0] + x] = it->second;
            }
        auto* entries = reinterpret_cast<std::uint32_t*>(frame->data[1]);
        for (std::size_t i = 0; i < 256; ++i) entries[i] = i < palette.size() ? palette[i] : 0xFF000000u;
    }
};

VideoFile::VideoFile(const std::string& path, const VideoSettings& settings) : parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.path = path;
    p.settings = settings;
    const std::string container = containerFor(path);
    if (container.empty()) p.fail("the name should end in .mp4, .webm or .gif");
    const Choice choice = choiceFor(container);
    const AVCodec* videoCodec = firstEncoder(choice.video);
    if (!videoCodec) p.fail("this FFmpeg has no " + std::string(container == "mp4" ? "H.264" : container == "webm" ? "VP9 or VP8" : "GIF") + " encoder");
    if (container == "gif" && settings.fps > 50)
        p.fail("a GIF shows at most 50 frames a second (players slow shorter delays down); use --fps 30");
    const AVCodec* audioCodec = choice.audio.size() ? firstEncoder(choice.audio) : nullptr;
    if (choice.audio.size() && !audioCodec)
        p.fail("this FFmpeg has no " + std::string(container == "mp4" ? "AAC" : "Opus or Vorbis") + " encoder");

    // The libraries' own chatter stays out of the program's standard error; their errors do not.
    av_log_set_level(AV_LOG_ERROR);
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) p.fail(std::strerror(errno));
    // Files made by mkstemp are private; output files get the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    p.temp = temp;
    p.check(avformat_alloc_output_context2(&p.format, nullptr, container.c_str(), p.temp.c_str()), "container");
    p.openVideo(videoCodec);
    if (audioCodec) p.openAudio(audioCodec);
    p.packet = av_packet_alloc();
    p.check(avio_open(&p.format->pb, p.temp.c_str(), AVIO_FLAG_WRITE), "opening");
    p.opened = true;
    AVDictionary* options = nullptr;
    // A video that starts playing before it has all come down.
    if (container == "mp4") av_dict_set(&options, "movflags", "+faststart", 0);
    const int r = avformat_write_header(p.format, &options);
    av_dict_free(&options);
    p.check(r, "header");
}

VideoFile::~VideoFile() = default;

bool VideoFile::hasSound() const { return parts_->audio != nullptr; }

std::string VideoFile::codecs() const {
    std::string s = parts_->video->codec->name;
    if (parts_->audio) s += std::string(" + ") + parts_->audio->codec->name;
    return s;
}

void VideoFile::picture(std::span<const std::uint8_t> rgb) {
    Parts& p = *parts_;
    if (rgb.size() != static_cast<std::size_t>(3 * p.settings.width * p.settings.height)) p.fail("a picture of the wrong size");
    // The encoder may still hold the last picture.
    p.check(av_frame_make_writable(p.frame), "picture");
    if (p.video->pix_fmt == AV_PIX_FMT_YUV420P) p.toYuv(rgb);
    else p.toPalette(rgb);
    p.encodePicture();
}

void VideoFile::samePicture() { ++parts_->nextFrame; }

void VideoFile::sound(std::span<const float> samples) {
    Parts& p = *parts_;
    if (!p.audio) return;
    p.pendingSound.insert(p.pendingSound.end(), samples.begin(), samples.end());
    p.encodeSound(false);
}

void VideoFile::finish() {
    Parts& p = *parts_;
    if (p.audio) {
        p.encodeSound(true);
        p.send(p.audio, p.audioStream, nullptr);
    }
    // The last picture once more at the last frame time, so that the video lasts to the end.
    if (p.lastSent >= 0 && p.lastSent < p.nextFrame - 1) {
        p.nextFrame -= 1;
        p.encodePicture();
    }
    p.send(p.video, p.videoStream, nullptr);
    p.check(av_write_trailer(p.format), "finishing");
    p.check(avio_closep(&p.format->pb), "closing");
    if (std::rename(p.temp.c_str(), p.path.c_str()) != 0) p.fail(std::strerror(errno));
    p.done = true;
}

}  // namespace vyn::video
