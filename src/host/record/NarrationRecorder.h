#pragma once
// The narration of a run (render/Narration.h), fed from its machine: an observer that looks at
// the screen on a frame clock of its own, 60 times a second of emulated time (a change that
// comes sooner waits for its frame, as a recording's does), and as each scene begins; a
// listener of the speaker; and a look at the moments the narration decides at, which takes no
// frame, so that answering it changes nothing of what the narration is shown. Its readers are
// told each line as it is told (a transcript, the plain terminal's lines) and each cue once its
// end is known (captions).
//
// It watches the machine from the moment it is made and tells nothing before begin(): a run
// that begins at a later scene knows so what stands on the screen there and since when, and
// what has settled on it by then counts as told, as it was in a run from the start.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/FrameObserver.h"
#include "pc/Machine.h"
#include "render/Narration.h"

namespace vyn {

struct NarrationReaders {
    // Either may be empty; the narration keeps only what a reader is given.
    std::function<void(const NarratedLine&)> line;
    std::function<void(const NarratedLine&)> cue;
};

class NarrationRecorder final : public FrameObserver {
public:
    static constexpr int kFramesPerSecond = 60;

    // Watches `machine` from now on; it must outlive the recorder, or finish() come first.
    NarrationRecorder(Machine& machine, NarrationReaders readers);
    NarrationRecorder(const NarrationRecorder&) = delete;
    NarrationRecorder& operator=(const NarrationRecorder&) = delete;

    // The narration begins now: the scene the run begins at (or the program's start).
    void begin(const Machine& machine);
    // The run ended: what waits is told as it stands, every line ends, and the machine is
    // watched no more.
    void finish(const Machine& machine);
    // Emulated time when the narration began: time 0 of what is written of it.
    Time origin() const { return origin_; }
    // When something may next be told if nothing new comes (kNever: nothing waits), so that
    // a live host can wake then.
    Time nextTelling(const Machine& machine) const;

    Time nextLook() const override;
    void look(const Machine& machine) override;
    void sceneStarted(const Machine& machine, std::string_view name) override;

private:
    bool changed(const Machine& m) const { return !shown_ || *shown_ != m.screenStamp(); }
    Time nextFrameLook() const;
    void feedFrame(const Machine& m);
    void tell();

    NarrationReaders readers_;
    Narration narration_;
    bool begun_ = false, finished_ = false;
    Time origin_ = 0;
    std::optional<ScreenStamp> shown_;
    Time lastLook_ = 0, lastFrameLook_ = 0;
    std::optional<Time> lastFrame_;
    std::optional<Time> pendingAt_;       // a change waits for its frame until then
    std::vector<std::uint8_t> lastPage_;  // before begin(): the page the last frame showed
    Subscription observing_, listening_;
};

}  // namespace vyn
