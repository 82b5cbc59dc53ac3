#include "host/realtime/RealtimeHost.h"

#include <algorithm>

namespace vyn::realtime {
namespace {

constexpr auto kGlanceInterval = std::chrono::milliseconds(1);

}  // namespace

RealtimeHost::RealtimeHost(LiveDevice& device, double speed) : device_(device), clock_(speed) {}

void RealtimeHost::start(Machine& m) {
    clock_.start(m.now(), device_.now());
    nextCheck_ = m.now() + kBusyCheck;
    m.recheck();
    // A hold known from the start (a terminal too small) holds the first frame back too.
    service(m, KeyUse::now, m.now());
    if (!held()) present(m, device_.now());
}

void RealtimeHost::finish(Machine& m) {
    const Wall now = device_.now();
    if (!held() && frameNeeded(m, now)) present(m, now);
}

// --- the program's waits ------------------------------------------------------------------

void RealtimeHost::idle(Machine& m, Time target) {
    // A program that looked only at the keyboard sees nothing change at the next tick: its wait
    // lasts until one of the machine's events fires, or a key comes.
    if (!m.waitWatchesTime()) target = m.nextFiring();
    const bool keyCame = waitFor(m, target, true);
    // Busy work is next looked at one check later, set before the machine moves so that its
    // new checkpoint sees it.
    nextCheck_ = (keyCame ? m.now() : target) + kBusyCheck;
    if (keyCame) m.recheck();
    else m.advanceTo(target);
}

void RealtimeHost::busy(Machine& m) {
    nextCheck_ = m.now() + kBusyCheck;
    if (m.now() > clock_.emulatedAt(device_.now())) waitFor(m, m.now(), false);
    else glance(m);
}

Time RealtimeHost::nextCheck(const Machine&) const { return nextCheck_; }

void RealtimeHost::noKeyWaiting(Machine& m) { glance(m); }

bool RealtimeHost::waitFor(Machine& m, Time target, bool returnOnKey) {
    for (;;) {
        if (held()) {
            sleepWhileHeld(m);
            continue;
        }
        const Wall now = device_.now();
        const Time emulatedNow = clock_.emulatedAt(now);
        if (emulatedNow >= target) {
            glance(m);
            return false;
        }
        // While the program waits nothing in the machine changes before `target`, so its clock
        // can go with the wall's: observers and the blink phase shown keep time.
        if (returnOnKey && emulatedNow > m.now()) m.advanceTo(emulatedNow);
        presentIfDue(m, now);
        // Busy work ahead of the clock waits less than a frame: its frame is drawn when it wakes.
        sleep(m, returnOnKey ? wakeTime(m, now, target) : std::min(clock_.wallAt(target), device_.nextDeadline()));
        const bool keyCame = service(m, returnOnKey ? KeyUse::atItsTime : KeyUse::now, target);
        if (keyCame && returnOnKey) return true;
    }
}

void RealtimeHost::sleep(Machine& m, Wall deadline) {
    device_.sleepUntil(m, deadline);
    ++counters_.wakeUps;
}

void RealtimeHost::sleepWhileHeld(Machine& m) {
    while (held()) {
        sleep(m, device_.nextDeadline());
        service(m, KeyUse::now, m.now());
    }
}

// --- events -------------------------------------------------------------------------------

bool RealtimeHost::service(Machine& m, KeyUse use, Time latest) {
    events_.clear();
    device_.takeEvents(events_);
    bool delivered = false;
    for (const LiveEvent& e : events_) {
        switch (e.kind) {
        case LiveEvent::Kind::key:
            if (held()) break;  // nobody sees it
            if (use == KeyUse::atItsTime)
                m.advanceTo(std::clamp(clock_.emulatedAt(device_.now()), m.now(), std::max(m.now(), latest)));
            m.pressKey(e.key.scanCode, e.key.ascii);
            delivered = true;
            break;
        case LiveEvent::Kind::hold: clock_.hold(e.at); break;
        case LiveEvent::Kind::resume:
            clock_.resume(e.at);
            shown_ = false;
            break;
        case LiveEvent::Kind::restart:
            if (!held()) clock_.start(m.now(), e.at);
            shown_ = false;
            break;
        case LiveEvent::Kind::redraw: shown_ = false; break;
        case LiveEvent::Kind::end: throw ProgramEnded{e.exitCode};
        }
    }
    return delivered;
}

void RealtimeHost::glance(Machine& m) {
    const Wall now = device_.now();
    if (now - lastGlance_ < kGlanceInterval) return;
    lastGlance_ = now;
    service(m, KeyUse::now, m.now());
    if (held()) {
        sleepWhileHeld(m);
        return;
    }
    presentIfDue(m, device_.now());
    device_.breathe(m);
}

// --- a child program ----------------------------------------------------------------------

ChildOutcome RealtimeHost::runChild(Machine& m, const ChildCommand& command) {
    const Wall started = device_.now();
    ChildOutcome outcome = device_.runChild(command);
    const Wall ended = device_.now();
    shown_ = false;
    // The PC's timer kept running while the child had the machine.
    const Time resumeAt = m.now() + clock_.emulatedDuration(ended - started);
    nextCheck_ = resumeAt + kBusyCheck;
    m.advanceTo(resumeAt);
    return outcome;
}

void RealtimeHost::sceneStarted(Machine&, std::string_view scene) { device_.sceneStarted(scene); }

// --- frames -------------------------------------------------------------------------------

Time RealtimeHost::shownTime(const Machine& m, Wall now) const { return std::max(m.now(), clock_.emulatedAt(now)); }

bool RealtimeHost::frameNeeded(const Machine& m, Wall now) const {
    return !shown_ || shownStamp_ != m.screenStamp() || shownTime(m, now) >= shownUntil_;
}

void RealtimeHost::present(Machine& m, Wall now) {
    shownUntil_ = device_.present(m, shownTime(m, now));
    shownStamp_ = m.screenStamp();
    shown_ = true;
    pacer_.presented(now);
    ++counters_.frames;
}

void RealtimeHost::presentIfDue(Machine& m, Wall now) {
    if (!held() && frameNeeded(m, now) && pacer_.due(now)) present(m, now);
}

Wall RealtimeHost::wakeTime(const Machine& m, Wall now, Time target) const {
    Wall wake = std::min(clock_.wallAt(target), device_.nextDeadline());
    // A change not yet shown is shown when its frame is due; a shown screen is drawn again when
    // its look changes by itself.
    if (frameNeeded(m, now)) wake = std::min(wake, pacer_.dueAt());
    else if (shownUntil_ != kNever) wake = std::min(wake, clock_.wallAt(shownUntil_));
    if (const Time device = device_.nextWake(m); device != kNever) wake = std::min(wake, clock_.wallAt(std::max(device, m.now() + 1)));
    return wake;
}

}  // namespace vyn::realtime
