#include "host/web/WebHost.h"

#include <algorithm>
#include <cmath>

#include "host/IdleEnd.h"
#include "pc/Machine.h"
#include "render/Raster.h"

namespace vyn::web {
namespace {

constexpr double kUnitsPerMillisecond = static_cast<double>(kUnitsPerSecond) / 1000.0;

}  // namespace

WebHost::WebHost(Page& page) : page_(page) {}

void WebHost::start(Machine& m) {
    sound_.emplace(m.speaker());
    anchorEmulated_ = m.now();
    anchorPage_ = page_.nowMilliseconds();
    lastTurn_ = anchorPage_;
    nextCheck_ = m.now() + kBusyCheck;
    m.recheck();
    presentIfDue(m);
}

void WebHost::finish(Machine& m) {
    lastFrame_ = -1e9;
    presentIfDue(m);
    sound_->catchUp(m.now(), page_);
    sound_.reset();
}

// --- the two clocks -----------------------------------------------------------------------

Time WebHost::emulatedAt(double ms) const {
    return anchorEmulated_ + static_cast<Time>(std::llround((ms - anchorPage_) * kUnitsPerMillisecond));
}

double WebHost::pageAt(Time t) const {
    return anchorPage_ + static_cast<double>(t - anchorEmulated_) / kUnitsPerMillisecond;
}

// --- turns and events ---------------------------------------------------------------------

void WebHost::turn(Machine& m, double milliseconds) {
    sound_->catchUp(m.now(), page_);
    page_.sleep(std::max(0.0, milliseconds));
    lastTurn_ = page_.nowMilliseconds();
}

bool WebHost::service(Machine& m, bool keyAtItsTime, Time latest) {
    bool delivered = false;
    for (const PageEvent& e : page_.takeEvents()) {
        switch (e.kind) {
        case PageEvent::Kind::hidden: hidden_ = true; break;
        case PageEvent::Kind::shown:
            if (hidden_) {
                // The time out of sight was not the show's: the page's clock moved on alone.
                hidden_ = false;
                anchorEmulated_ = std::max(m.now(), anchorEmulated_);
                anchorPage_ = page_.nowMilliseconds();
            }
            break;
        case PageEvent::Kind::key:
            if (hidden_) break;
            if (keyAtItsTime)
                m.advanceTo(std::clamp(emulatedAt(page_.nowMilliseconds()), m.now(), std::max(m.now(), latest)));
            m.pressKey(e.key.scanCode, e.key.ascii);
            delivered = true;
            break;
        }
    }
    return delivered;
}

void WebHost::holdWhileHidden(Machine& m) {
    if (!hidden_) return;
    const Time heldAt = std::max(m.now(), emulatedAt(page_.nowMilliseconds()));
    while (hidden_) {
        // A hidden tab gets few turns anyway; ask for none sooner than it would give.
        turn(m, 250);
        service(m, false, m.now());
    }
    anchorEmulated_ = std::max(heldAt, m.now());
    anchorPage_ = page_.nowMilliseconds();
}

// --- time ---------------------------------------------------------------------------------

bool WebHost::waitFor(Machine& m, Time target, bool returnOnKey) {
    for (;;) {
        holdWhileHidden(m);
        const double now = page_.nowMilliseconds();
        if (emulatedAt(now) >= target) {
            if (now - lastTurn_ >= kLongestTurn) turn(m, 0);
            service(m, false, m.now());
            return false;
        }
        // The PC's own clock goes with the page's, so that what blinks blinks on time.
        if (emulatedAt(now) > m.now()) m.advanceTo(emulatedAt(now));
        presentIfDue(m);
        turn(m, wakeTime(m, now, target) - now);
        const bool keyCame = service(m, returnOnKey, target);
        if (keyCame && returnOnKey) return true;
    }
}

void WebHost::idle(Machine& m, Time target) { endIdle(m, target, waitFor(m, target, true), nextCheck_, kBusyCheck); }

void WebHost::busy(Machine& m) {
    nextCheck_ = m.now() + kBusyCheck;
    const double now = page_.nowMilliseconds();
    if (m.now() > emulatedAt(now)) {
        waitFor(m, m.now(), false);
    } else if (now - lastTurn_ >= kLongestTurn) {
        // Behind the clock: still the browser must paint and hear the keys now and then.
        presentIfDue(m);
        turn(m, 0);
        service(m, false, m.now());
    }
}

Time WebHost::nextCheck(const Machine&) const { return nextCheck_; }

void WebHost::noKeyWaiting(Machine& m) {
    if (page_.nowMilliseconds() - lastTurn_ < kLongestTurn) return;
    presentIfDue(m);
    turn(m, 0);
    service(m, false, m.now());
}

// A page has no programs to run beside the show.
ChildOutcome WebHost::runChild(Machine&, const ChildCommand&) { return {false, 127, ""}; }

void WebHost::sceneStarted(Machine&, std::string_view name) { page_.sceneStarted(name); }

// The PC's current folder is the visit's: a file made in it goes to the visitor, and its name
// stays taken, so that numbered files go on counting.
NewFile WebHost::createNewFile(Machine&, const std::string& name, std::string_view contents) {
    if (!filesMade_.insert(name).second) return NewFile::exists;
    page_.offerFile(name, contents);
    return NewFile::created;
}

// --- frames -------------------------------------------------------------------------------

bool WebHost::frameNeeded(const Machine& m) const {
    if (!shown_) return true;
    if (shown_->generation != m.videoGeneration() || shown_->page != m.displayedPage().data()) return true;
    return m.now() >= shown_->changesAt;
}

void WebHost::presentIfDue(Machine& m) {
    const double now = page_.nowMilliseconds();
    if (hidden_ || now - lastFrame_ < kFrameInterval || !frameNeeded(m)) return;
    const Raster raster = renderRaster(m);
    pixels_.resize(raster.pixels.size() / 3);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const std::uint8_t* dot = &raster.pixels[3 * i];
        pixels_[i] = 0xFF000000u | std::uint32_t{dot[2]} << 16 | std::uint32_t{dot[1]} << 8 | dot[0];
    }
    page_.present(pixels_, raster.width, raster.height);
    shown_ = Shown{m.videoGeneration(), m.displayedPage().data(), nextRasterChange(m, m.now())};
    lastFrame_ = now;
}

double WebHost::wakeTime(const Machine& m, double now, Time target) const {
    double wake = pageAt(target);
    if (frameNeeded(m)) wake = std::min(wake, lastFrame_ + kFrameInterval);
    if (shown_ && shown_->changesAt != kNever) wake = std::min(wake, pageAt(shown_->changesAt));
    return std::max(wake, now);
}

}  // namespace vyn::web
