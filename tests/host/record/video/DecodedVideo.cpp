#include "DecodedVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace vyn::test {
namespace {

std::uint8_t clamp8(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// The picture as RGB: BT.601 studio-range YUV 4:2:0, a palette, or 32-bit dots.
std::vector<std::uint8_t> toRgb(const AVFrame* f) {
    std::vector<std::uint8_t> rgb(3u * static_cast<std::size_t>(f->width) * static_cast<std::size_t>(f->height));
    if (f->format != AV_PIX_FMT_PAL8 && f->format != AV_PIX_FMT_YUV420P && f->format != AV_PIX_FMT_BGRA) {
        ADD_FAILURE() << "picture format " << av_get_pix_fmt_name(static_cast<AVPixelFormat>(f->format));
        return rgb;
    }
    for (int y = 0; y < f->height; ++y)
        for (int x = 0; x < f->width; ++x) {
            std::uint8_t* out = &rgb[3u * (static_cast<std::size_t>(y) * static_cast<std::size_t>(f->width) + static_cast<std::size_t>(x))];
            if (f->format == AV_PIX_FMT_BGRA) {
                const std::uint8_t* dot = f->data[0] + y * f->linesize[0] + 4 * x;
                out[0] = dot[2];
                out[1] = dot[1];
                out[2] = dot[0];
                continue;
            }
            if (f->format == AV_PIX_FMT_PAL8) {
                const auto* palette = reinterpret_cast<const std::uint32_t*>(f->data[1]);
                const std::uint32_t c = palette[f->data[0][y * f->linesize[0] + x]];
                out[0] = static_cast<std::uint8_t>(c >> 16);
                out[1] = static_cast<std::uint8_t>(c >> 8);
                out[2] = static_cast<std::uint8_t>(c);
                continue;
            }
            const double luma = 1.164 * (f->data[0][y * f->linesize[0] + x] - 16);
            const double u = f->data[1][(y / 2) * f->linesize[1] + x / 2] - 128;
            const double v = f->data[2][(y / 2) * f->linesize[2] + x / 2] - 128;
            out[0] = clamp8(luma + 1.596 * v);
            out[1] = clamp8(luma - 0.392 * u - 0.813 * v);
            out[2] = clamp8(luma + 2.017 * u);
        }
    return rgb;
}

std::int16_t sampleOf(const AVFrame* f, int i) {
    switch (f->format) {
    case AV_SAMPLE_FMT_FLTP:
    case AV_SAMPLE_FMT_FLT:
        return static_cast<std::int16_t>(std::lrint(std::clamp(reinterpret_cast<const float*>(f->data[0])[i], -1.0f, 1.0f) * 32767));
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S16P:
        return reinterpret_cast<const std::int16_t*>(f->data[0])[i];
    default:
        ADD_FAILURE() << "sample format " << f->format;
        return 0;
    }
}

// A caption packet's text (an ASS event: eight fields, then the text, its breaks as \N, its
// braces marked) and times; nullopt for an empty one (a timed text track's gaps).
std::optional<DecodedCaption> decodeCaption(AVCodecContext* decoder, AVRational timeBase, AVPacket* packet) {
    AVSubtitle subtitle{};
    int got = 0;
    if (avcodec_decode_subtitle2(decoder, &subtitle, &got, packet) < 0) {
        ADD_FAILURE() << "a caption that does not decode";
        return std::nullopt;
    }
    if (!got) return std::nullopt;
    std::optional<DecodedCaption> caption;
    if (subtitle.num_rects > 0 && subtitle.rects[0]->ass) {
        std::string text = subtitle.rects[0]->ass;
        for (int field = 0; field < 8; ++field) text.erase(0, text.find(',') + 1);
        DecodedCaption c{static_cast<double>(packet->pts) * timeBase.num / timeBase.den, 0, {}};
        c.end = c.start + (packet->duration > 0 ? static_cast<double>(packet->duration) * timeBase.num / timeBase.den
                                                 : subtitle.end_display_time / 1000.0);
        for (std::size_t at = 0;;) {
            const std::size_t brk = text.find("\\N", at);
            std::string line = text.substr(at, brk == std::string::npos ? std::string::npos : brk - at);
            // The decoders mark braces that are text as \{ and \}.
            for (const char* escaped : {"\\{", "\\}"})
                for (std::size_t e; (e = line.find(escaped)) != std::string::npos;) line.erase(e, 1);
            c.lines.push_back(line);
            if (brk == std::string::npos) break;
            at = brk + 2;
        }
        if (!(c.lines.size() == 1 && c.lines[0].empty())) caption = c;
    }
    avsubtitle_free(&subtitle);
    return caption;
}

}  // namespace

DecodedVideo decodeVideo(const std::string& path, const std::vector<double>& times) {
    DecodedVideo out;
    out.shownAt.resize(times.size());
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << path;
        return out;
    }
    avformat_find_stream_info(format, nullptr);
    out.duration = format->duration > 0 ? static_cast<double>(format->duration) / AV_TIME_BASE : 0;
    std::vector<AVCodecContext*> decoders(format->nb_streams, nullptr);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* p = format->streams[i]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(p->codec_id);
        if (!codec) continue;
        decoders[i] = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoders[i], p);
        avcodec_open2(decoders[i], codec, nullptr);
        if (p->codec_type == AVMEDIA_TYPE_VIDEO) {
            out.videoCodec = avcodec_get_name(p->codec_id);
            out.width = p->width;
            out.height = p->height;
            out.frameRateNumerator = format->streams[i]->r_frame_rate.num;
            out.frameRateDenominator = format->streams[i]->r_frame_rate.den;
        } else if (p->codec_type == AVMEDIA_TYPE_AUDIO) {
            out.audioCodec = avcodec_get_name(p->codec_id);
            out.sampleRate = p->sample_rate;
        } else if (p->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            out.captionCodec = avcodec_get_name(p->codec_id);
        }
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto take = [&](unsigned stream) {
        AVCodecContext* d = decoders[stream];
        while (avcodec_receive_frame(d, frame) == 0) {
            if (d->codec_type == AVMEDIA_TYPE_VIDEO) {
                const AVRational tb = format->streams[stream]->time_base;
                const std::int64_t pts = frame->best_effort_timestamp;
                const double t = static_cast<double>(pts) * tb.num / tb.den;
                out.pictureTimes.push_back(t);
                // Pictures come in presentation order: each stands until the next.
                std::vector<std::uint8_t> rgb;
                for (std::size_t k = 0; k < times.size(); ++k)
                    if (times[k] + 1e-6 >= t) {
                        if (rgb.empty()) rgb = toRgb(frame);
                        out.shownAt[k] = rgb;
                    }
            } else {
                for (int i = 0; i < frame->nb_samples; ++i) out.sound.push_back(sampleOf(frame, i));
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        const auto s = static_cast<unsigned>(packet->stream_index);
        if (s < decoders.size() && decoders[s] && decoders[s]->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            if (auto caption = decodeCaption(decoders[s], format->streams[s]->time_base, packet)) out.captions.push_back(*caption);
        } else if (s < decoders.size() && decoders[s] && avcodec_send_packet(decoders[s], packet) >= 0) {
            take(s);
        }
        av_packet_unref(packet);
    }
    for (unsigned s = 0; s < decoders.size(); ++s)
        if (decoders[s] && decoders[s]->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            avcodec_free_context(&decoders[s]);
        } else if (decoders[s]) {
            avcodec_send_packet(decoders[s], nullptr);
            take(s);
            avcodec_free_context(&decoders[s]);
        }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);
    return out;
}

double psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width) {
    if (a.size() != b.size() || a.empty()) return 0;
    const auto w = static_cast<std::size_t>(width), h = a.size() / 3 / w;
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t y = 0; y + 1 < h; y += 2)
        for (std::size_t x = 0; x + 1 < w; x += 2)
            for (std::size_t c = 0; c < 3; ++c) {
                const auto mean = [&](const std::vector<std::uint8_t>& p) {
                    return (p[3 * (y * w + x) + c] + p[3 * (y * w + x + 1) + c] + p[3 * ((y + 1) * w + x) + c] +
                            p[3 * ((y + 1) * w + x + 1) + c]) / 4.0;
                };
                const double d = mean(a) - mean(b);
                sum += d * d;
                ++n;
            }
    const double mse = sum / static_cast<double>(n);
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace vyn::test
