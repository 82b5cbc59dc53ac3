#include "host/record/VideoFile.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "host/record/CaptionSequence.h"
#include "host/record/FfmpegHandles.h"
#include "host/record/PixelConversion.h"
#include "host/record/VideoEncoders.h"
#include "host/record/VideoOutput.h"
#include "render/SpeakerSynth.h"

namespace vyn::video {
namespace {

std::string averror(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff::av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

std::string librariesMissing() {
    std::string whyNot;
    if (ff::loadFfmpeg(&whyNot)) return "";
    return std::string("--video needs FFmpeg's libraries (") + ff::kPackages + "): " + whyNot;
}

// The output is declared first, so that the format that writes to it goes before it.
struct VideoFile::Parts {
    std::string path;
    VideoSettings settings;
    std::optional<VideoOutput> output;
    FormatHandle format;
    CodecHandle video, audio, subtitles;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVStream* subtitleStream = nullptr;
    std::vector<std::uint8_t> captionBytes;
    std::optional<CaptionSequence> shownCaptions;  // a track of one text at a time
    FrameHandle frame, soundFrame;
    PacketHandle packet;
    std::optional<YuvConversion> yuv;
    std::optional<PaletteConversion> palette;
    std::int64_t nextFrame = 0;
    std::int64_t nextSample = 0;
    std::int64_t lastSent = -1;  // the frame time of the last picture sent
    std::vector<float> pendingSound;

    [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error("cannot write " + path + ": " + what); }
    void check(int code, const char* what) const {
        if (code >= 0) return;
        // A write that failed says why itself (a full disk), not as FFmpeg's "I/O error".
        if (output && output->failure()) throw OutputError(*output->failure());
        fail(std::string(what) + ": " + averror(code));
    }

    void drain(AVCodecContext* codec, AVStream* stream) {
        for (;;) {
            const int r = ff::avcodec_receive_packet(codec, packet.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
            check(r, "encoding");
            ff::av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            check(ff::av_interleaved_write_frame(format.get(), packet.get()), "writing");
        }
    }
    void send(AVCodecContext* codec, AVStream* stream, AVFrame* f) {
        check(ff::avcodec_send_frame(codec, f), "encoding");
        drain(codec, stream);
    }

    // The picture in `frame` as the next frame. A frame that shows the same as the one before
    // is not sent again: the picture stands until the next one's time, which costs nothing
    // to encode or to store and plays the same.
    void encodePicture() {
        lastSent = nextFrame++;
        frame->pts = video->codec->id == AV_CODEC_ID_GIF ? (lastSent * 100 + settings.fps / 2) / settings.fps : lastSent;
        send(video.get(), videoStream, frame.get());
    }

    template <typename Settle>
    CodecHandle openEncoder(const AVCodec* codec, const char* what, Settle settle) {
        CodecHandle context(checked(ff::avcodec_alloc_context3(codec), what));
        settle(context.get());
        if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        Dictionary options;
        for (const EncoderOption& o : encoderOptions(codec)) options.set(o.key, o.value);
        check(ff::avcodec_open2(context.get(), codec, options.get()), codec->name);
        return context;
    }

    AVStream* newStream(const AVCodecContext* codec, const char* what) {
        AVStream* stream = checked(ff::avformat_new_stream(format.get(), nullptr), what);
        stream->time_base = codec->time_base;
        check(ff::avcodec_parameters_from_context(stream->codecpar, codec), what);
        return stream;
    }

    void openVideo(const AVCodec* codec) {
        video = openEncoder(codec, "video encoder", [&](AVCodecContext* context) {
            pictureSettings(codec, settings.fps, context);
            context->width = settings.width;
            context->height = settings.height;
        });
        videoStream = newStream(video.get(), "video stream");
        videoStream->avg_frame_rate = video->framerate;
        frame.reset(checked(ff::av_frame_alloc(), "picture"));
        frame->format = video->pix_fmt;
        frame->width = settings.width;
        frame->height = settings.height;
        check(ff::av_frame_get_buffer(frame.get(), 0), "picture");
        if (video->pix_fmt == AV_PIX_FMT_PAL8) palette.emplace(settings.width, settings.height);
        else yuv.emplace(settings.width, settings.height);
    }

    void openAudio(const AVCodec* codec) {
        if (sampleFormatFor(codec) == AV_SAMPLE_FMT_NONE) fail(std::string(codec->name) + " takes no float or 16-bit samples");
        audio = openEncoder(codec, "sound encoder", [&](AVCodecContext* context) { soundSettings(codec, context); });
        audioStream = newStream(audio.get(), "sound stream");
        soundFrame.reset(checked(ff::av_frame_alloc(), "sound frame"));
        soundFrame->format = audio->sample_fmt;
        soundFrame->sample_rate = audio->sample_rate;
        ff::av_channel_layout_default(&soundFrame->ch_layout, 1);
        soundFrame->nb_samples = (codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) || audio->frame_size == 0 ? 1024 : audio->frame_size;
        check(ff::av_frame_get_buffer(soundFrame.get(), 0), "sound frame");
    }

    void openSubtitles(const AVCodec* codec) {
        subtitles = openEncoder(codec, "caption encoder", [&](AVCodecContext* context) {
            subtitleSettings(settings.width, settings.height, context);
        });
        subtitleStream = newStream(subtitles.get(), "caption stream");
        if (codec->id == AV_CODEC_ID_MOV_TEXT) shownCaptions.emplace();
    }

    // The caption as an ASS event's text: its lines broken by \N. A backslash before n, N or
    // h and a brace before a backslash would be ASS's own markup: a word joiner between keeps
    // them text. WebVTT, which the .webm's encoder passes the text to as it is, takes &, < and
    // > as character references.
    std::string captionEvent(std::span<const std::string> lines) const {
        const bool webVtt = subtitles->codec->id == AV_CODEC_ID_WEBVTT;
        std::string text;
        for (const std::string& line : lines) {
            if (!text.empty()) text += "\\N";
            for (std::size_t i = 0; i < line.size(); ++i) {
                const char c = line[i], next = i + 1 < line.size() ? line[i + 1] : '\0';
                if (webVtt && c == '&') text += "&amp;";
                else if (webVtt && c == '<') text += "&lt;";
                else if (webVtt && c == '>') text += "&gt;";
                else text += c;
                if ((c == '\\' && (next == 'n' || next == 'N' || next == 'h')) || (c == '{' && next == '\\')) text += "\u2060";
            }
        }
        // ReadOrder, Layer, Style, Name, MarginL, MarginR, MarginV, Effect, Text.
        return "0,0,Default,,0,0,0,," + text;
    }

    // A caption comes once its text has gone, so its packet is older than the pictures
    // written meanwhile: the muxer takes each stream's packets in their own order, and the
    // containers index every track by its own times.
    void writeCaption(std::int64_t start, std::int64_t end, std::span<const std::string> lines) {
        const std::string event = captionEvent(lines);
        AVSubtitleRect rect{};
        rect.type = SUBTITLE_ASS;
        rect.ass = const_cast<char*>(event.c_str());  // only read
        AVSubtitleRect* rects[] = {&rect};
        AVSubtitle subtitle{};
        subtitle.num_rects = 1;
        subtitle.rects = rects;
        subtitle.end_display_time = static_cast<std::uint32_t>(end - start);
        subtitle.pts = start * (AV_TIME_BASE / 1000);
        // Room for the text and what each format adds to it (a length, style records).
        captionBytes.resize(2 * event.size() + 1024);
        const int size = ff::avcodec_encode_subtitle(subtitles.get(), captionBytes.data(), static_cast<int>(captionBytes.size()), &subtitle);
        check(size, "captions");
        packet->data = captionBytes.data();  // not counted: the muxer takes a copy
        packet->size = size;
        packet->pts = packet->dts = start;
        packet->duration = end - start;
        ff::av_packet_rescale_ts(packet.get(), subtitles->time_base, subtitleStream->time_base);
        packet->stream_index = subtitleStream->index;
        check(ff::av_interleaved_write_frame(format.get(), packet.get()), "writing");
    }

    // Whole sound frames from what is pending; with `last`, the rest too.
    void encodeSound(bool last) {
        const auto size = static_cast<std::size_t>(soundFrame->nb_samples);
        const bool variable = (audio->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) != 0;
        std::size_t used = 0;
        while (pendingSound.size() - used >= size || (last && used < pendingSound.size())) {
            check(ff::av_frame_make_writable(soundFrame.get()), "sound frame");
            const std::size_t n = std::min(size, pendingSound.size() - used);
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
            send(audio.get(), audioStream, soundFrame.get());
            soundFrame->nb_samples = static_cast<int>(size);
        }
        pendingSound.erase(pendingSound.begin(), pendingSound.begin() + static_cast<std::ptrdiff_t>(used));
    }

    void convert(std::span<const std::uint8_t> rgb) {
        AVFrame* f = frame.get();
        if (yuv) {
            yuv->convert(rgb, {f->data[0], f->linesize[0]}, {f->data[1], f->linesize[1]}, {f->data[2], f->linesize[2]});
        } else {
            palette->convert(rgb, {f->data[0], f->linesize[0]}, std::span<std::uint32_t, 256>(reinterpret_cast<std::uint32_t*>(f->data[1]), 256));
        }
    }
};

VideoFile::VideoFile(const std::string& path, const VideoSettings& settings) : parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.path = path;
    p.settings = settings;
    if (const std::string missing = librariesMissing(); !missing.empty()) throw std::runtime_error(missing);
    const std::string container = containerFor(path);
    if (container.empty()) p.fail("the name should end in .mp4, .webm or .gif");
    if (container == "gif" && settings.fps > 50)
        p.fail("a GIF shows at most 50 frames a second (players slow shorter delays down); use --fps 30");
    Encoders encoders;
    try {
        encoders = chooseEncoders(container);
    } catch (const std::runtime_error& e) {
        p.fail(e.what());
    }

    // The libraries' own chatter stays out of the program's standard error; their errors do not.
    ff::av_log_set_level(AV_LOG_ERROR);
    p.output.emplace(path);
    AVFormatContext* format = nullptr;
    p.check(ff::avformat_alloc_output_context2(&format, nullptr, container.c_str(), path.c_str()), "container");
    p.format.reset(format);
    p.output->attach(format);
    p.openVideo(encoders.video);
    if (encoders.audio) p.openAudio(encoders.audio);
    if (encoders.subtitles) p.openSubtitles(encoders.subtitles);
    p.packet.reset(checked(ff::av_packet_alloc(), "packet"));
    Dictionary options;
    // A video that starts playing before it has all come down.
    if (container == "mp4") options.set("movflags", "+faststart");
    p.check(ff::avformat_write_header(format, options.get()), "header");
}

VideoFile::~VideoFile() = default;

bool VideoFile::hasSound() const { return parts_->audio != nullptr; }

bool VideoFile::hasCaptions() const { return parts_->subtitles != nullptr; }

void VideoFile::picture(std::span<const std::uint8_t> rgb) {
    Parts& p = *parts_;
    if (rgb.size() != static_cast<std::size_t>(3 * p.settings.width * p.settings.height)) p.fail("a picture of the wrong size");
    // The encoder may still hold the last picture; a fresh buffer has its bytes, so only the
    // rows that changed are converted either way.
    p.check(ff::av_frame_make_writable(p.frame.get()), "picture");
    p.convert(rgb);
    p.encodePicture();
}

void VideoFile::samePicture() { ++parts_->nextFrame; }

void VideoFile::sound(std::span<const float> samples) {
    Parts& p = *parts_;
    if (!p.audio) return;
    p.pendingSound.insert(p.pendingSound.end(), samples.begin(), samples.end());
    p.encodeSound(false);
}

// Captions as the container carries them: WebVTT's may overlap, as the narration's do; the
// .mp4's timed text shows one text at a time, so its track is the sequence of what shows.
void VideoFile::caption(std::int64_t startMilliseconds, std::int64_t endMilliseconds, std::span<const std::string> lines) {
    Parts& p = *parts_;
    if (!p.subtitles || lines.empty()) return;
    if (!p.shownCaptions) {
        p.writeCaption(startMilliseconds, endMilliseconds, lines);
        return;
    }
    for (const ShownCaption& c : p.shownCaptions->add(startMilliseconds, endMilliseconds, {lines.begin(), lines.end()}))
        p.writeCaption(c.start, c.end, c.lines);
}

void VideoFile::finish() {
    Parts& p = *parts_;
    if (p.shownCaptions)
        for (const ShownCaption& c : p.shownCaptions->finish()) p.writeCaption(c.start, c.end, c.lines);
    if (p.audio) {
        p.encodeSound(true);
        p.send(p.audio.get(), p.audioStream, nullptr);
    }
    // The last picture once more at the last frame time, so that the video lasts to the end.
    if (p.lastSent >= 0 && p.lastSent < p.nextFrame - 1) {
        p.nextFrame -= 1;
        p.encodePicture();
    }
    p.send(p.video.get(), p.videoStream, nullptr);
    p.check(ff::av_write_trailer(p.format.get()), "finishing");
    p.output->commit();
}

}  // namespace vyn::video
