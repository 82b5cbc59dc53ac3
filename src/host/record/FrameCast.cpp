#include "host/record/FrameCast.h"

#include <algorithm>

namespace vyn::cast {
namespace {

// A current xterm's, in the colours asked for.
terminal::TerminalCapabilities capabilitiesFor(terminal::ColourDepth colours) {
    terminal::TerminalCapabilities c = terminal::TerminalCapabilities::xterm();
    c.colours = colours;
    return c;
}

std::optional<std::pair<int, int>> cursorPair(const std::optional<Machine::CursorCell>& c) {
    if (!c) return std::nullopt;
    return std::pair{c->row, c->column};
}

}  // namespace

FrameCast::FrameCast(const Header& header, terminal::ColourDepth colours)
    : cast_(header), renderer_(capabilitiesFor(colours), {header.width, header.height}) {}

bool FrameCast::changed(const Machine& m, bool blinkOn) const {
    if (!shown_) return true;
    if (shown_->stamp != m.screenStamp() || shown_->cursor != m.visibleCursor()) return true;
    return blinking_ && blinkOn != shown_->blinkOn;
}

// Every frame interval of the recording's own clock, sooner for a blink phase or a change that
// waits for its frame.
Time FrameCast::nextLook() const {
    Time next = origin_ + ((lastLook_ - origin_) / kFrameInterval + 1) * kFrameInterval;
    if (pendingAt_) next = std::min(next, *pendingAt_);
    if (blinking_) next = std::min(next, nextBlinkChange(lastLook_));
    return next;
}

void FrameCast::look(const Machine& m) {
    lastLook_ = m.now();
    if (!changed(m, blinkShown(m.now()))) {
        pendingAt_.reset();
        return;
    }
    if (lastFrame_ && m.now() < *lastFrame_ + kFrameInterval) {
        pendingAt_ = *lastFrame_ + kFrameInterval;
        return;
    }
    present(m);
}

void FrameCast::present(const Machine& m) {
    const bool blinkOn = blinkShown(m.now());
    blinking_ = terminal::composeFrame(m.displayedPage(), m.profile().monitor, blinkOn, frame_);
    const auto cursor = m.visibleCursor();
    const std::string bytes = renderer_.render(frame_, cursorPair(cursor));
    if (!bytes.empty()) {
        cast_.output(toSeconds(m.now() - origin_), bytes);
        lastFrame_ = m.now();
    }
    shown_ = Shown{m.screenStamp(), blinkOn, cursor};
    pendingAt_.reset();
}

// The marker comes after the screen as it is when the scene begins, however soon after the
// last frame: a player that jumps to it shows the scene's first picture.
void FrameCast::sceneStarted(const Machine& m, std::string_view name) {
    lastLook_ = m.now();
    if (changed(m, blinkShown(m.now()))) present(m);
    cast_.marker(toSeconds(m.now() - origin_), name);
}

void FrameCast::finish(const Machine& m) {
    lastLook_ = m.now();
    if (changed(m, blinkShown(m.now()))) present(m);
}

}  // namespace vyn::cast
