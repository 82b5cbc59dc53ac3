#pragma once
// The video of a run: the raster at every frame time (frame k at k / fps seconds after the
// recording began; a frame whose screen did not change is the last picture again, not drawn
// anew) and the speaker's sound, synthesised as the run goes, into a VideoFile. An observer of
// the machine, so that it sees the screen during busy work as well as in waits.
#include <functional>
#include <optional>
#include <string>

#include "host/record/RasterRedraw.h"
#include "host/record/VideoFile.h"
#include "pc/FrameObserver.h"
#include "pc/Machine.h"
#include "render/Narration.h"
#include "render/Raster.h"
#include "render/RasterScale.h"
#include "render/SpeakerSynth.h"

namespace vyn::video {

struct VideoLook {
    RasterOptions raster;
    RasterScaling scaling;
};

class VideoRecorder final : public FrameObserver {
public:
    VideoRecorder(VideoFile& file, int fps, const VideoLook& look);

    // Frame 0 and the sound's first sample are at emulated time `origin`, before the machine is
    // observed.
    void startAt(Time origin) { origin_ = origin; }

    // Each of the speaker's changes as it happens, on the recording's clock (0 at the origin).
    void speakerChanged(const SpeakerChange& change) { synth_.change(change); }
    // Each of the narration's cues once its end is known (NarrationRecorder), in their order.
    void caption(const NarratedLine& cue);

    Time nextLook() const override { return frameTime(next_); }
    void look(const Machine& machine) override;
    void sceneStarted(const Machine&, std::string_view) override {}
    // The frames up to the end, the sound's last fade; then the file is finished. Throws
    // std::runtime_error when the file could not be made, now or during the run.
    void finish(const Machine& machine);

    std::int64_t frames() const { return next_; }
    // Told after every frame (a progress line).
    std::function<void(const Machine&, std::int64_t frames)> onFrame;

private:
    Time frameTime(std::int64_t k) const { return origin_ + k * kUnitsPerSecond / fps_; }
    void frame(const Machine& m);
    void soundUntil(std::int64_t sampleEnd);
    void record(const Machine& m);

    VideoFile& file_;
    int fps_;
    VideoLook look_;
    Time origin_ = 0;
    std::int64_t next_ = 0;
    // What the last picture was made from, and until when it stays right.
    struct Shown {
        ScreenStamp stamp;
        Time until;
    };
    std::optional<Shown> shown_;
    // A frame draws again only the cell rows that changed.
    RasterRedraw raster_;
    audio::SpeakerSynth synth_;
    std::vector<float> samples_;
    // The file failed during the run: the run goes on unrecorded, and finish() says why.
    std::optional<std::string> failure_;
};

}  // namespace vyn::video
