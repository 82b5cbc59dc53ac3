#include "host/record/VideoEncoders.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "render/SpeakerSynth.h"

namespace vyn::video {
namespace {

std::string extensionOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The first encoder of the list that this FFmpeg has.
const AVCodec* firstEncoder(const std::vector<const char*>& names) {
    for (const char* name : names)
        if (const AVCodec* c = ff::avcodec_find_encoder_by_name(name)) return c;
    return nullptr;
}

struct Choice {
    std::vector<const char*> video, audio, subtitles;
    const char* videoKind;
    const char* audioKind;
    const char* subtitleKind;
};

// Each container's encoders, best first: the native H.264 and AAC names cover an FFmpeg
// built without libx264 (a hardware or other H.264 encoder), VP8 and Vorbis an older libvpx.
Choice choiceFor(const std::string& container) {
    if (container == "mp4")
        return {{"libx264", "h264_v4l2m2m", "h264_vaapi", "h264_qsv", "h264_nvenc"}, {"aac"}, {"mov_text"}, "H.264", "AAC", "mov_text"};
    if (container == "webm")
        return {{"libvpx-vp9", "libvpx"}, {"libopus", "libvorbis"}, {"webvtt"}, "VP9 or VP8", "Opus or Vorbis", "WebVTT"};
    return {{"gif"}, {}, {}, "GIF", "", ""};
}

}  // namespace

std::string containerFor(const std::string& path) {
    const std::string ext = extensionOf(path);
    if (ext == "mp4" || ext == "m4v") return "mp4";
    if (ext == "webm") return "webm";
    if (ext == "gif") return "gif";
    return "";
}

Encoders chooseEncoders(const std::string& container) {
    const Choice choice = choiceFor(container);
    Encoders e{firstEncoder(choice.video), choice.audio.empty() ? nullptr : firstEncoder(choice.audio),
               choice.subtitles.empty() ? nullptr : firstEncoder(choice.subtitles)};
    if (!e.video) throw std::runtime_error(std::string("this FFmpeg has no ") + choice.videoKind + " encoder");
    if (!choice.audio.empty() && !e.audio) throw std::runtime_error(std::string("this FFmpeg has no ") + choice.audioKind + " encoder");
    if (!choice.subtitles.empty() && !e.subtitles)
        throw std::runtime_error(std::string("this FFmpeg has no ") + choice.subtitleKind + " encoder");
    return e;
}

void pictureSettings(const AVCodec* codec, int fps, AVCodecContext* context) {
    // A GIF counts its delays in hundredths of a second: frame times rounded on that grid
    // one by one keep the pace exact over the whole video.
    context->time_base = codec->id == AV_CODEC_ID_GIF ? AVRational{1, 100} : AVRational{1, fps};
    context->framerate = AVRational{fps, 1};
    context->pix_fmt = codec->id == AV_CODEC_ID_GIF ? AV_PIX_FMT_PAL8 : AV_PIX_FMT_YUV420P;
    context->gop_size = fps * 10;
    context->colorspace = AVCOL_SPC_SMPTE170M;
    context->color_range = AVCOL_RANGE_MPEG;
}

void soundSettings(const AVCodec* codec, AVCodecContext* context) {
    context->sample_rate = audio::kSampleRate;
    context->sample_fmt = sampleFormatFor(codec);
    ff::av_channel_layout_default(&context->ch_layout, 1);
    context->bit_rate = codec->id == AV_CODEC_ID_OPUS ? 64000 : 128000;
    context->time_base = AVRational{1, audio::kSampleRate};
}

void subtitleSettings(int width, int height, AVCodecContext* context) {
    context->time_base = AVRational{1, 1000};
    context->width = width;
    context->height = height;
    // Both encoders read their style from an ASS header, and refuse to open without one.
    static constexpr char kHeader[] =
        "[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 384\r\nPlayResY: 288\r\n\r\n"
        "[V4+ Styles]\r\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
        "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
        "MarginV, Encoding\r\n"
        "Style: Default,Arial,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0\r\n\r\n"
        "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";
    context->subtitle_header = static_cast<std::uint8_t*>(ff::av_malloc(sizeof kHeader));
    if (!context->subtitle_header) throw std::runtime_error("no memory for the captions' style");
    std::copy(kHeader, kHeader + sizeof kHeader, context->subtitle_header);
    context->subtitle_header_size = sizeof kHeader - 1;
}

std::vector<EncoderOption> encoderOptions(const AVCodec* codec) {
    switch (codec->id) {
    // Sharp text on flat colours: quality where it changes, next to nothing for stills.
    case AV_CODEC_ID_H264: return {{"preset", "veryfast"}, {"tune", "animation"}, {"crf", "20"}};
    case AV_CODEC_ID_VP9:
    case AV_CODEC_ID_VP8: return {{"deadline", "realtime"}, {"cpu-used", "8"}, {"crf", "30"}, {"b", "0"}, {"row-mt", "1"}};
    // The two-loop search of FFmpeg's AAC encoder costs more than the picture for a square
    // wave's few partials; the fast coder sounds the same on them.
    case AV_CODEC_ID_AAC: return {{"aac_coder", "fast"}};
    default: return {};
    }
}

AVSampleFormat sampleFormatFor(const AVCodec* codec) {
    // One channel: planar and packed float are the same samples.
    for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_FLT) return *f;
    for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == AV_SAMPLE_FMT_S16) return *f;
    return AV_SAMPLE_FMT_NONE;
}

}  // namespace vyn::video
