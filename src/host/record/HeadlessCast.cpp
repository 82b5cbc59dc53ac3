#include "host/record/HeadlessCast.h"

#include <algorithm>

namespace vyn::cast {
namespace {

// A current xterm's, in the colours asked for.
terminal::TerminalCapabilities capabilitiesFor(terminal::ColourDepth colours) {
    terminal::TerminalCapabilities c = terminal::TerminalCapabilities::xterm();
    c.colours = colours;
    return c;
}

}  // namespace

HeadlessCast::HeadlessCast(const Header& header, terminal::ColourDepth colours)
    : cast_(header), renderer_(capabilitiesFor(colours), {header.width, header.height}) {}

bool HeadlessCast::changed(const Machine& m, bool blinkOn) const {
    if (!shown_) return true;
    if (shown_->generation != m.videoGeneration() || shown_->page != m.displayedPage().data()) return true;
    return blinking_ && blinkOn != shown_->blinkOn;
}

Time HeadlessCast::nextLook() const {
    Time next = pendingAt_.value_or(kNever);
    if (blinking_) next = std::min(next, nextBlinkChange(lastLook_));
    return next;
}

void HeadlessCast::look(const Machine& m) {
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

void HeadlessCast::present(const Machine& m) {
    const bool blinkOn = blinkShown(m.now());
    const auto page = m.displayedPage();
    blinking_ = terminal::composeFrame(page, m.profile().monitor, blinkOn, frame_);
    const std::string bytes = renderer_.render(frame_);
    if (!bytes.empty()) {
        cast_.output(toSeconds(m.now() - origin_), bytes);
        lastFrame_ = m.now();
    }
    shown_ = Shown{m.videoGeneration(), page.data(), blinkOn};
    pendingAt_.reset();
}

// The marker comes after the screen as it is when the scene begins, however soon after the
// last frame: a player that jumps to it shows the scene's first picture.
void HeadlessCast::sceneStarted(const Machine& m, std::string_view name) {
    lastLook_ = m.now();
    if (changed(m, blinkShown(m.now()))) present(m);
    cast_.marker(toSeconds(m.now() - origin_), name);
}

void HeadlessCast::finish(const Machine& m) {
    lastLook_ = m.now();
    if (changed(m, blinkShown(m.now()))) present(m);
}

}  // namespace vyn::cast
