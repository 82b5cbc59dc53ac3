#pragma once
// A narration fed from a run the way the run driver feeds its outputs: an observer of the
// machine that looks at the screen some times a second of emulated time (a change then waits
// for its frame, as a recording's does) and as each scene begins, a listener of the speaker,
// and a look at the moments the narration asks for. What it tells is taken as it goes.
#include <optional>
#include <string>
#include <vector>

#include "pc/FrameObserver.h"
#include "pc/Machine.h"
#include "render/Narration.h"

namespace vyn::test {

struct FeedSettings {
    int framesPerSecond = 60;
    bool answerDecisions = true;  // look at the moments the narration asks for
    // Begin at the first time this scene begins, with the screen as it stands then taken as
    // told (as a run started at that scene would).
    std::optional<std::string> fromScene;
    NarrationSettings narration{};
};

class NarrationFeed final : public FrameObserver {
public:
    // Observes `machine` from now on; it must outlive the feed.
    explicit NarrationFeed(Machine& machine, FeedSettings settings = {});

    Time nextLook() const override;
    void look(const Machine& machine) override;
    void sceneStarted(const Machine& machine, std::string_view name) override;
    // The run ended; the machine as it was then.
    void finish(const Machine& machine);

    std::vector<NarratedLine> lines;  // everything told, in order
    std::vector<NarratedLine> cues;
    std::size_t frames = 0;           // frames given to the narration
    Time origin = 0;                  // when the feed began (fromScene: that scene)

private:
    bool started() const { return !settings_.fromScene || begun_; }
    bool changed(const Machine& m) const { return !shown_ || *shown_ != m.screenStamp(); }
    Time nextFrameLook() const;
    void feedFrame(const Machine& m);
    void takeAll();

    FeedSettings settings_;
    Time interval_;
    Narration narration_;
    bool begun_ = false;
    std::optional<ScreenStamp> shown_;
    Time lastLook_ = 0, lastFrameLook_ = 0;
    std::optional<Time> lastFrame_;
    std::optional<Time> pendingAt_;
    std::vector<std::uint8_t> lastPage_;  // before the feed has begun: the last frame's page
    Subscription observing_, listening_;
};

}  // namespace vyn::test
