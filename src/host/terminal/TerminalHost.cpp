#include "host/terminal/TerminalHost.h"

#include <algorithm>
#include <csignal>

#include "host/Files.h"
#include "host/IdleEnd.h"
#include "host/terminal/ShownCell.h"
#include "pc/Machine.h"
#include "pc/ProgramExit.h"

namespace vyn::terminal {
namespace {

constexpr auto kEscTimeout = std::chrono::milliseconds(InputDecoder::kEscTimeoutMilliseconds);
constexpr auto kGlanceInterval = std::chrono::milliseconds(1);
constexpr auto kGrowAnswer = std::chrono::milliseconds(300);

}  // namespace

TerminalHost::TerminalHost(TerminalDevice& device, TerminalHostOptions options)
    : device_(device), options_(std::move(options)), renderer_(options_.capabilities), clock_(options_.speed) {}

// --- the terminal -------------------------------------------------------------------------

void TerminalHost::start(Machine& m) {
    device_.take();
    size_ = device_.size();
    renderer_.resize(size_);
    const Wall now = device_.now();
    if (tap_) tap_->started(now, tapped_ = size_);
    clock_.start(m.now(), now);
    nextCheck_ = m.now() + kBusyCheck;
    m.recheck();
    // The session asked a window too small to grow: a moment for it to answer.
    for (const Wall until = now + kGrowAnswer; !size_.fitsScreen() && device_.now() < until;) {
        device_.waitUntil(until);
        service(m, KeyUse::dropped, m.now());
    }
    clock_.start(m.now(), device_.now());
    if (size_.fitsScreen()) present(m, device_.now());
    else send(renderer_.renderNotice());
}

void TerminalHost::finish(Machine& m, bool leaveScreen) {
    if (size_.fitsScreen() && !clock_.held()) present(m, device_.now());
    device_.release();
    if (!leaveScreen || !size_.fitsScreen()) return;
    Frame last;
    composeFrame(m.displayedPage(), m.profile().monitor, true, last);
    device_.write(printedRows(last, renderer_.capabilities()));
}

// After a child program or a stop, the terminal's contents, size and modes are unknown.
void TerminalHost::takeTerminalBack() {
    device_.take();
    size_ = device_.size();
    renderer_.resize(size_);
    shown_.reset();
}

void TerminalHost::holdWhileTooSmall(Machine& m) {
    if (size_.fitsScreen()) return;
    const bool wasHeld = clock_.held();
    clock_.hold(device_.now());
    TerminalSize noticed{};
    while (!size_.fitsScreen()) {
        if (size_ != noticed) {
            send(renderer_.renderNotice());
            noticed = size_;
        }
        device_.waitUntil(decoder_.pending() ? *inputHeldSince_ + kEscTimeout : Wall::max());
        service(m, KeyUse::dropped, m.now());
    }
    shown_.reset();
    if (!wasHeld) clock_.resume(device_.now());
}

void TerminalHost::suspend(Machine& m) {
    const bool wasHeld = clock_.held();
    clock_.hold(device_.now());
    device_.release();
    device_.stopProcess();
    takeTerminalBack();
    // The continue that woke us is ours; anything else still counts.
    for (const int signo : device_.takeSignals())
        if (signo != SIGCONT) actOnSignal(m, signo);
    if (!wasHeld) clock_.resume(device_.now());
}

void TerminalHost::actOnSignal(Machine& m, int signo) {
    switch (signo) {
    case SIGWINCH: {
        const TerminalSize size = device_.size();
        if (size != size_) {
            size_ = size;
            renderer_.resize(size);
            shown_.reset();
        }
        break;
    }
    case SIGTSTP: suspend(m); break;
    case SIGCONT:
        // Stopped from outside (SIGSTOP): a shell may have changed the modes meanwhile, and the
        // time stopped is not the show's.
        takeTerminalBack();
        if (!clock_.held()) clock_.start(m.now(), device_.now());
        break;
    case SIGINT: throw ProgramEnded{kInterruptedExit};
    case SIGTERM:
    case SIGHUP: throw ProgramEnded{128 + signo};
    default: break;
    }
}

// --- input --------------------------------------------------------------------------------

bool TerminalHost::service(Machine& m, KeyUse use, Time latest) {
    for (const int signo : device_.takeSignals()) actOnSignal(m, signo);
    const std::string bytes = device_.takeInput();
    const Wall now = device_.now();
    std::vector<TerminalInput> inputs;
    if (!bytes.empty()) {
        decoder_.feed(bytes, inputs);
        if (decoder_.pending()) inputHeldSince_ = now;
    } else if (decoder_.pending() && now >= *inputHeldSince_ + kEscTimeout) {
        decoder_.flush(inputs);
    }
    bool delivered = false;
    for (const TerminalInput& input : inputs) {
        switch (input.kind) {
        case TerminalInput::Kind::interrupt: throw ProgramEnded{kInterruptedExit};
        case TerminalInput::Kind::suspend: suspend(m); break;
        case TerminalInput::Kind::key:
            if (use == KeyUse::dropped) break;
            if (use == KeyUse::atItsTime) m.advanceTo(std::clamp(clock_.emulatedAt(now), m.now(), std::max(m.now(), latest)));
            m.pressKey(input.key.scanCode, input.key.ascii);
            delivered = true;
            break;
        }
    }
    return delivered;
}

void TerminalHost::glance(Machine& m) {
    const Wall now = device_.now();
    if (now - lastGlance_ < kGlanceInterval) return;
    lastGlance_ = now;
    service(m, KeyUse::now, m.now());
    holdWhileTooSmall(m);
    presentIfDue(m, device_.now());
}

// --- time ---------------------------------------------------------------------------------

bool TerminalHost::waitFor(Machine& m, Time target, bool returnOnKey) {
    for (;;) {
        holdWhileTooSmall(m);
        const Wall now = device_.now();
        if (clock_.emulatedAt(now) >= target) {
            glance(m);
            return false;
        }
        presentIfDue(m, now);
        device_.waitUntil(wakeTime(m, now, target));
        const bool keyCame = service(m, returnOnKey ? KeyUse::atItsTime : KeyUse::now, target);
        if (keyCame && returnOnKey) return true;
    }
}

void TerminalHost::idle(Machine& m, Time target) { endIdle(m, target, waitFor(m, target, true), nextCheck_, kBusyCheck); }

void TerminalHost::busy(Machine& m) {
    nextCheck_ = m.now() + kBusyCheck;
    if (m.now() > clock_.emulatedAt(device_.now())) {
        waitFor(m, m.now(), false);
    } else {
        glance(m);
    }
}

Time TerminalHost::nextCheck(const Machine&) const { return nextCheck_; }

void TerminalHost::noKeyWaiting(Machine& m) { glance(m); }

void TerminalHost::sceneStarted(Machine&, std::string_view scene) {
    if (tap_) tap_->sceneStarted(device_.now(), scene);
}

ChildOutcome TerminalHost::runChild(Machine& m, const ChildCommand& command) {
    device_.release();
    const Wall started = device_.now();
    ChildOutcome outcome = device_.runChild(command);
    const Wall ended = device_.now();
    takeTerminalBack();
    // Ctrl-C and Ctrl-Z typed while the child ran were the child's (it shares our process
    // group); a terminate or hang-up still ends the show.
    for (const int signo : device_.takeSignals())
        if (signo != SIGINT && signo != SIGTSTP && signo != SIGCONT) actOnSignal(m, signo);
    // The PC's timer kept running while the child had the machine.
    const Time resumeAt = m.now() + clock_.emulatedDuration(ended - started);
    nextCheck_ = resumeAt + kBusyCheck;
    m.advanceTo(resumeAt);
    return outcome;
}

// --- frames -------------------------------------------------------------------------------

Time TerminalHost::shownTime(const Machine& m, Wall now) const { return std::max(m.now(), clock_.emulatedAt(now)); }

bool TerminalHost::frameNeeded(const Machine& m, Wall now) const {
    if (!shown_) return true;
    if (shown_->generation != m.videoGeneration() || shown_->page != m.displayedPage().data()) return true;
    return blinking_ && blinkShown(shownTime(m, now)) != shown_->blinkOn;
}

void TerminalHost::present(Machine& m, Wall now) {
    const bool blinkOn = blinkShown(shownTime(m, now));
    const auto page = m.displayedPage();
    blinking_ = recomposeFrame(page, composedFrom_, composedBlinkOn_, m.profile().monitor, blinkOn, frame_);
    composedFrom_.assign(page.begin(), page.end());
    composedBlinkOn_ = blinkOn;
    const std::string bytes = renderer_.render(frame_);
    if (!bytes.empty()) {
        send(bytes);
        pacer_.presented(now);
    }
    shown_ = Shown{m.videoGeneration(), page.data(), blinkOn};
}

void TerminalHost::presentIfDue(Machine& m, Wall now) {
    if (size_.fitsScreen() && frameNeeded(m, now) && pacer_.due(now)) present(m, now);
}

void TerminalHost::send(const std::string& bytes) {
    device_.write(bytes);
    if (!tap_) return;
    const Wall now = device_.now();
    if (size_ != tapped_) tap_->resized(now, tapped_ = size_);
    tap_->sent(now, bytes);
}

Wall TerminalHost::wakeTime(const Machine& m, Wall now, Time target) const {
    Wall wake = clock_.wallAt(target);
    // A change not yet shown is shown when its frame is due.
    if (frameNeeded(m, now)) wake = std::min(wake, pacer_.dueAt());
    if (blinking_) wake = std::min(wake, clock_.wallAt(nextBlinkChange(shownTime(m, now))));
    if (decoder_.pending()) wake = std::min(wake, *inputHeldSince_ + kEscTimeout);
    return wake;
}

NewFile TerminalHost::createNewFile(Machine&, const std::string& name, std::string_view contents) {
    return createNewFileHere(name, contents);
}

}  // namespace vyn::terminal
