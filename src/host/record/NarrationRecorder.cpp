#include "host/record/NarrationRecorder.h"

#include <algorithm>

namespace vyn {
namespace {

constexpr Time kFrameInterval = kUnitsPerSecond / NarrationRecorder::kFramesPerSecond;

NarrationSettings settingsFor(const NarrationReaders& readers) {
    NarrationSettings s;
    s.lines = static_cast<bool>(readers.line);
    s.cues = static_cast<bool>(readers.cue);
    return s;
}

}  // namespace

NarrationRecorder::NarrationRecorder(Machine& machine, NarrationReaders readers)
    : readers_(std::move(readers)), narration_(settingsFor(readers_)) {
    lastLook_ = lastFrameLook_ = machine.now() - 1;
    listening_ = machine.speaker().listen([this](const SpeakerChange& change) {
        if (!begun_) return;
        narration_.speakerChanged(change);
        tell();
    });
    observing_ = machine.observe(*this);
}

// The frames' own clock: every frame interval of emulated time, sooner for a change that waits
// for its frame.
Time NarrationRecorder::nextFrameLook() const {
    const Time next = (lastFrameLook_ / kFrameInterval + 1) * kFrameInterval;
    return pendingAt_ ? std::min(next, *pendingAt_) : next;
}

Time NarrationRecorder::nextLook() const {
    Time next = nextFrameLook();
    if (begun_) next = std::min(next, std::max(narration_.nextDecision(), lastLook_ + 1));
    return next;
}

Time NarrationRecorder::nextTelling(const Machine& m) const {
    if (!begun_ || finished_) return kNever;
    const Time decision = narration_.nextDecision();
    return changed(m) || pendingAt_ ? std::min(decision, nextFrameLook()) : decision;
}

void NarrationRecorder::look(const Machine& m) {
    if (m.now() >= nextFrameLook()) {
        lastFrameLook_ = m.now();
        if (!changed(m)) pendingAt_.reset();
        else if (lastFrame_ && m.now() < *lastFrame_ + kFrameInterval) pendingAt_ = *lastFrame_ + kFrameInterval;
        else feedFrame(m);
    }
    lastLook_ = m.now();
    if (begun_) {
        narration_.advance(m.now());
        tell();
    }
}

// Before the narration begins, the screen is still watched, so that it knows since when the
// screen has stood as it is.
void NarrationRecorder::feedFrame(const Machine& m) {
    shown_ = m.screenStamp();
    lastFrame_ = m.now();
    pendingAt_.reset();
    if (!begun_) {
        lastPage_.assign(m.displayedPage().begin(), m.displayedPage().end());
        return;
    }
    narration_.frame(m.now(), m.displayedPage(), m.profile().monitor);
}

void NarrationRecorder::begin(const Machine& m) {
    if (begun_) return;
    begun_ = true;
    origin_ = m.now();
    lastLook_ = m.now();
    // The screen as the last frame showed it; a change since follows as a frame of its own.
    // Nothing seen yet: the narration begins with its first frame, now.
    if (lastFrame_) narration_.startWith(m.now(), lastPage_, m.profile().monitor, *lastFrame_);
    lastPage_ = {};
    if (changed(m)) feedFrame(m);
    tell();
}

// The screen as the scene begins comes first, however soon after the last frame.
void NarrationRecorder::sceneStarted(const Machine& m, std::string_view name) {
    lastLook_ = m.now();
    if (!begun_) return;
    if (changed(m)) feedFrame(m);
    narration_.sceneBegins(m.now(), name);
    tell();
}

void NarrationRecorder::finish(const Machine& m) {
    if (finished_) return;
    finished_ = true;
    observing_.reset();
    listening_.reset();
    if (!begun_) return;
    if (changed(m)) feedFrame(m);
    narration_.finish(m.now());
    tell();
}

void NarrationRecorder::tell() {
    if (readers_.line)
        for (const NarratedLine& l : narration_.takeLines()) readers_.line(l);
    if (readers_.cue)
        for (const NarratedLine& c : narration_.takeCues()) readers_.cue(c);
}

}  // namespace vyn
