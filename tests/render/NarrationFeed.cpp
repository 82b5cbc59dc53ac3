#include "NarrationFeed.h"

#include <algorithm>

namespace vyn::test {

NarrationFeed::NarrationFeed(Machine& machine, FeedSettings settings)
    : settings_(std::move(settings)), interval_(kUnitsPerSecond / settings_.framesPerSecond), narration_(settings_.narration) {
    lastLook_ = lastFrameLook_ = machine.now() - 1;
    listening_ = machine.speaker().listen([this](const SpeakerChange& change) {
        if (!started()) return;
        narration_.speakerChanged(change);
        takeAll();
    });
    observing_ = machine.observe(*this);
}

// The frames' own clock: every frame interval, sooner for a change that waits for its frame.
Time NarrationFeed::nextFrameLook() const {
    const Time next = (lastFrameLook_ / interval_ + 1) * interval_;
    return pendingAt_ ? std::min(next, *pendingAt_) : next;
}

// The frames' clock, and the moments the narration decides at: a look to answer the narration
// takes no frame, so that answering changes nothing of what the narration is shown.
Time NarrationFeed::nextLook() const {
    Time next = nextFrameLook();
    if (settings_.answerDecisions && started()) next = std::min(next, std::max(narration_.nextDecision(), lastLook_ + 1));
    return next;
}

// Before the feed has begun the screen is still watched, so that the first frame knows since
// when the screen has stood as it is.
void NarrationFeed::look(const Machine& m) {
    if (m.now() >= nextFrameLook()) {
        lastFrameLook_ = m.now();
        if (!changed(m)) pendingAt_.reset();
        else if (lastFrame_ && m.now() < *lastFrame_ + interval_) pendingAt_ = *lastFrame_ + interval_;
        else feedFrame(m);
    }
    lastLook_ = m.now();
    if (started()) {
        narration_.advance(m.now());
        takeAll();
    }
}

void NarrationFeed::feedFrame(const Machine& m) {
    shown_ = m.screenStamp();
    lastFrame_ = m.now();
    pendingAt_.reset();
    if (!started()) {
        lastPage_.assign(m.displayedPage().begin(), m.displayedPage().end());
        return;
    }
    narration_.frame(m.now(), m.displayedPage(), m.profile().monitor);
    ++frames;
}

// The screen as the scene begins comes first, however soon after the last frame.
void NarrationFeed::sceneStarted(const Machine& m, std::string_view name) {
    lastLook_ = m.now();
    if (!started() && name == *settings_.fromScene) {
        begun_ = true;
        origin = m.now();
        // The screen as the last frame showed it; a change since follows as a frame of its own.
        narration_.startWith(m.now(), lastPage_, m.profile().monitor, lastFrame_.value_or(m.now()));
        ++frames;
    }
    if (!started()) return;
    if (changed(m)) feedFrame(m);
    narration_.sceneBegins(m.now(), name);
    takeAll();
}

void NarrationFeed::finish(const Machine& m) {
    if (!started()) return;
    if (changed(m)) feedFrame(m);
    narration_.finish(m.now());
    takeAll();
}

void NarrationFeed::takeAll() {
    for (NarratedLine& l : narration_.takeLines()) lines.push_back(std::move(l));
    for (NarratedLine& c : narration_.takeCues()) cues.push_back(std::move(c));
}

}  // namespace vyn::test
