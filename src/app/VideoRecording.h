#pragma once
// The --video of a run, where this program was built with FFmpeg's libraries.
#include <memory>
#include <string>

#include "app/Options.h"
#include "pc/FrameObserver.h"
#include "pc/Machine.h"
#include "render/Narration.h"

namespace vyn {

class VideoRecording {
public:
    virtual ~VideoRecording() = default;
    virtual FrameObserver& observer() = 0;
    // The video begins at emulated time `origin`.
    virtual void startAt(Time origin) = 0;
    // The speaker's changes as they come, on the video's clock (0 at the origin).
    virtual void speakerChanged(const SpeakerChange& change) = 0;
    // Whether the container carries captions, and the narration's cues for them as they come.
    virtual bool takesCaptions() const = 0;
    virtual void caption(const NarratedLine& cue) = 0;
    // The file complete and in place; throws std::runtime_error naming it when it is not.
    virtual void finish(const Machine& machine) = 0;
};

// The file opened and the recorder ready; nullptr, with the reason in `error`, when the video
// cannot be made (not built in, a name without a known extension, no encoder, no folder). With
// `progress`, a line on standard error (when it is a terminal) tells how it is getting on.
std::unique_ptr<VideoRecording> startVideo(const Options& options, bool progress, std::string& error);

}  // namespace vyn
