#include "host/record/VideoRecorder.h"

#include <algorithm>
#include <stdexcept>

#include "render/NarrationFormats.h"
#include "render/SoundTrack.h"

namespace vyn::video {
namespace {

constexpr std::int64_t kSoundBlock = 1024;

}  // namespace

VideoRecorder::VideoRecorder(VideoFile& file, int fps, const VideoLook& look) : file_(file), fps_(fps), look_(look), raster_(look.raster) {}

void VideoRecorder::frame(const Machine& m) {
    if (shown_ && shown_->stamp == m.screenStamp() && m.now() < shown_->until) {
        file_.samePicture();
    } else {
        const Raster& raster = raster_.update(m);
        if (look_.scaling.scale == 1 && !look_.scaling.aspect) file_.picture(raster.pixels);
        else file_.picture(scaleRaster(raster, look_.scaling).pixels);
        shown_ = Shown{m.screenStamp(), nextRasterChange(m, m.now())};
    }
    ++next_;
    if (onFrame) onFrame(m, next_);
}

// The samples that no later change can alter.
void VideoRecorder::soundUntil(std::int64_t sampleEnd) {
    if (!file_.hasSound()) return;
    while (synth_.position() < sampleEnd) {
        samples_.resize(static_cast<std::size_t>(std::min(kSoundBlock, sampleEnd - synth_.position())));
        synth_.render(samples_);
        file_.sound(samples_);
    }
}

void VideoRecorder::look(const Machine& m) {
    if (failure_) return;
    try {
        record(m);
    } catch (const std::runtime_error& e) {
        failure_ = e.what();
    }
}

void VideoRecorder::record(const Machine& m) {
    while (frameTime(next_) <= m.now()) frame(m);
    // Samples whose changes have all come: those before the current time less the reach of
    // a change's edge.
    std::int64_t end = synth_.position();
    while (audio::SpeakerSynth::changesNeededBefore(end + kSoundBlock) <= m.now() - origin_) end += kSoundBlock;
    soundUntil(end);
}

void VideoRecorder::caption(const NarratedLine& cue) {
    if (failure_) return;
    const CueTimes times = cueTimes(cue, origin_);
    try {
        file_.caption(times.start, times.end, cueLines(cue));
    } catch (const std::runtime_error& e) {
        failure_ = e.what();
    }
}

void VideoRecorder::finish(const Machine& m) {
    if (failure_) throw std::runtime_error(*failure_);
    record(m);
    if (file_.hasSound()) {
        synth_.change({m.now() - origin_, 0});
        soundUntil(audio::soundTrackLength(m.now() - origin_));
    }
    file_.finish();
}

}  // namespace vyn::video
