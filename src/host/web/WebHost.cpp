#include "host/web/WebHost.h"

#include <algorithm>

#include "pc/Machine.h"
#include "render/NarrationFormats.h"
#include "render/Raster.h"

namespace vyn::web {
namespace {

using realtime::LiveEvent;

// Rounded up, so that a wait until a moment of the core's ends at it and not a nanosecond short
// (which would ask the page for a turn of no time, again and again).
Wall pageWall(double milliseconds) {
    return Wall{} + std::chrono::ceil<realtime::WallClock::duration>(std::chrono::duration<double, std::milli>(milliseconds));
}

double pageMilliseconds(Wall wall) { return std::chrono::duration<double, std::milli>(wall - Wall{}).count(); }

}  // namespace

WebHost::WebHost(Page& page) : realtime::RealtimeHost(*this, 1), page_(page) {}

void WebHost::watch(Machine& m) {
    narration_.emplace(m, NarrationReaders{.line = [this](const NarratedLine& l) { told(l); }, .cue = {}});
}

void WebHost::start(Machine& m) {
    sound_.emplace(m.speaker());
    lastTurn_ = page_.nowMilliseconds();
    if (!narration_) watch(m);
    narration_->begin(m);
    realtime::RealtimeHost::start(m);
}

void WebHost::finish(Machine& m) {
    realtime::RealtimeHost::finish(m);
    sound_->catchUp(m.now(), page_);
    sound_.reset();
    narration_->finish(m);
}

void WebHost::told(const NarratedLine& line) {
    page_.told(transcriptTime(line.at, narration_->origin()), line.kind == NarrationKind::heading, line.lines);
}

Wall WebHost::now() { return pageWall(page_.nowMilliseconds()); }

void WebHost::turn(const Machine& m, double milliseconds) {
    if (sound_) sound_->catchUp(m.now(), page_);
    page_.sleep(std::max(0.0, milliseconds));
    lastTurn_ = page_.nowMilliseconds();
}

void WebHost::sleepUntil(const Machine& m, Wall deadline) {
    // A hidden tab gets few turns anyway; ask for none sooner than it would give.
    constexpr double kHiddenTurn = 250;
    const double now = page_.nowMilliseconds();
    turn(m, deadline == Wall::max() ? kHiddenTurn : pageMilliseconds(deadline) - now);
}

void WebHost::breathe(const Machine& m) {
    if (page_.nowMilliseconds() - lastTurn_ >= kLongestTurn) turn(m, 0);
}

void WebHost::takeEvents(std::vector<LiveEvent>& events) {
    for (const PageEvent& e : page_.takeEvents()) {
        const Wall at = now();
        switch (e.kind) {
        case PageEvent::Kind::hidden: events.push_back({LiveEvent::Kind::hold, {}, at}); break;
        case PageEvent::Kind::shown: events.push_back({LiveEvent::Kind::resume, {}, at}); break;
        case PageEvent::Kind::redraw: events.push_back({LiveEvent::Kind::redraw, {}, at}); break;
        case PageEvent::Kind::key: events.push_back({LiveEvent::Kind::key, e.key, at}); break;
        }
    }
}

Time WebHost::present(const Machine& m, Time at) {
    picture_.present(m, page_, at);
    return nextRasterChange(m, at);
}

Time WebHost::nextWake(const Machine& m) const { return narration_ ? narration_->nextTelling(m) : kNever; }

}  // namespace vyn::web
