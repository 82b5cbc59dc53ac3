#include "NarrationFeed.h"

#include <algorithm>

namespace vyn::test {

NarrationFeed::NarrationFeed(Machine& machine, HeadlessHost& host, FeedSettings settings)
    : machine_(machine), settings_(std::move(settings)), narration_(settings_.narration) {
    host.record(*this);
    Speaker& speaker = machine.speaker();
    speaker.onChange = [this, earlier = speaker.onChange](const SpeakerChange& change) {
        if (earlier) earlier(change);
        if (!started()) return;
        narration_.speakerChanged(change);
        takeAll();
    };
}

NarrationFeed::~NarrationFeed() { machine_.speaker().onChange = nullptr; }

Time NarrationFeed::nextLook() const {
    Time next = pendingAt_.value_or(kNever);
    if (settings_.answerDecisions && started()) next = std::min(next, narration_.nextDecision());
    return next;
}

// Before the feed has begun the screen is still watched, so that the first frame knows since
// when the screen has stood as it is.
void NarrationFeed::look(const Machine& m) {
    const bool changed = !shownGeneration_ || *shownGeneration_ != m.videoGeneration() || shownPage_ != m.displayedPage().data();
    if (!changed) {
        pendingAt_.reset();
    } else if (settings_.framesPerSecond > 0 && lastFrame_ && m.now() < *lastFrame_ + kUnitsPerSecond / settings_.framesPerSecond) {
        pendingAt_ = *lastFrame_ + kUnitsPerSecond / settings_.framesPerSecond;
    } else {
        feedFrame(m);
    }
    if (started()) {
        narration_.advance(m.now());
        takeAll();
    }
}

void NarrationFeed::feedFrame(const Machine& m) {
    shownGeneration_ = m.videoGeneration();
    shownPage_ = m.displayedPage().data();
    lastFrame_ = m.now();
    pendingAt_.reset();
    if (!started()) {
        lastPage_.assign(m.displayedPage().begin(), m.displayedPage().end());
        return;
    }
    narration_.frame(m.now(), m.displayedPage(), m.profile().monitor);
    ++frames;
}

void NarrationFeed::sceneStarted(const Machine& m, std::string_view name) {
    if (!started() && name == *settings_.fromScene) {
        begun_ = true;
        origin = m.now();
        // The screen as the last frame showed it; a change waiting for its frame follows.
        narration_.startWith(m.now(), lastPage_, m.profile().monitor, lastFrame_.value_or(m.now()));
        ++frames;
    }
    if (!started()) return;
    narration_.sceneBegins(m.now(), name);
    takeAll();
}

void NarrationFeed::finish(const Machine& m) {
    if (!started()) return;
    if (!shownGeneration_ || *shownGeneration_ != m.videoGeneration() || shownPage_ != m.displayedPage().data()) feedFrame(m);
    narration_.finish(m.now());
    takeAll();
}

void NarrationFeed::takeAll() {
    for (NarratedLine& l : narration_.takeLines()) lines.push_back(std::move(l));
    for (NarratedLine& c : narration_.takeCues()) cues.push_back(std::move(c));
}

}  // namespace vyn::test
