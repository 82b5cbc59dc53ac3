#pragma once
// A narration fed from a headless run the way a run driver feeds its outputs: a frame of the
// displayed page whenever the screen has changed (every change, or at most so many a second,
// a change then waiting for its frame as a recording's does), the speaker's changes as they
// happen, each scene as it begins, and a look at the moments the narration asks for. What it
// tells is taken as it goes.
#include <optional>
#include <string>
#include <vector>

#include "host/headless/HeadlessHost.h"
#include "host/record/Recorder.h"
#include "render/Narration.h"

namespace vyn::test {

struct FeedSettings {
    int framesPerSecond = 60;  // 0: a frame at every change
    bool answerDecisions = true;  // look at the moments the narration asks for
    // Begin at the first time this scene begins, with the screen as it stands then taken as
    // told (as a run started at that scene would).
    std::optional<std::string> fromScene;
    NarrationSettings narration{};
};

class NarrationFeed final : public Recorder {
public:
    // Follows `machine` through `host` from now on; both must outlive the run.
    NarrationFeed(Machine& machine, HeadlessHost& host, FeedSettings settings = {});
    ~NarrationFeed() override;
    NarrationFeed(const NarrationFeed&) = delete;
    NarrationFeed& operator=(const NarrationFeed&) = delete;

    Time nextLook() const override;
    void look(const Machine& machine) override;
    void sceneStarted(const Machine& machine, std::string_view name) override;
    void finish(const Machine& machine) override;

    std::vector<NarratedLine> lines;  // everything told, in order
    std::vector<NarratedLine> cues;
    std::size_t frames = 0;           // frames given to the narration
    Time origin = 0;                  // when the feed began (fromScene: that scene)

private:
    bool started() const { return !settings_.fromScene || begun_; }
    void feedFrame(const Machine& m);
    void takeAll();

    Machine& machine_;
    FeedSettings settings_;
    Narration narration_;
    bool begun_ = false;
    std::optional<std::uint64_t> shownGeneration_;
    const std::uint8_t* shownPage_ = nullptr;
    std::optional<Time> lastFrame_;
    std::optional<Time> pendingAt_;
    std::vector<std::uint8_t> lastPage_;  // before the feed has begun: the last frame's page
};

}  // namespace vyn::test
