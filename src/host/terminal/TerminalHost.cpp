#include "host/terminal/TerminalHost.h"

#include <csignal>

#include "host/terminal/ShownCell.h"
#include "pc/Machine.h"

namespace vyn::terminal {
namespace {

using realtime::LiveEvent;

constexpr auto kGrowAnswer = std::chrono::milliseconds(300);

std::optional<std::pair<int, int>> cursorCell(const Machine& m) {
    const auto cursor = m.visibleCursor();
    if (!cursor) return std::nullopt;
    return std::pair{cursor->row, cursor->column};
}

}  // namespace

TerminalHost::TerminalHost(TerminalDevice& device, TerminalHostOptions options)
    : realtime::RealtimeHost(*this, options.speed), device_(device), options_(std::move(options)), renderer_(options_.capabilities) {}

// --- the terminal -------------------------------------------------------------------------

void TerminalHost::start(Machine& m) {
    device_.take();
    size_ = device_.size();
    renderer_.resize(size_);
    const Wall now = device_.now();
    if (tap_) tap_->started(now, tapped_ = size_);
    // The session asked a window too small to grow: a moment for it to answer. Keys typed
    // meanwhile are nobody's.
    std::vector<LiveEvent> meanwhile;
    for (const Wall until = now + kGrowAnswer; !size_.fitsScreen() && device_.now() < until;) {
        device_.waitUntil(until);
        meanwhile.clear();
        takeEvents(meanwhile);
        for (const LiveEvent& e : meanwhile)
            if (e.kind == LiveEvent::Kind::end) throw ProgramEnded{e.exitCode};
    }
    tooSmall_ = suspended_ = false;
    pending_.clear();
    checkSize(pending_);
    realtime::RealtimeHost::start(m);
}

void TerminalHost::finish(Machine& m, bool leaveScreen) {
    if (size_.fitsScreen()) realtime::RealtimeHost::finish(m);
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
    noticed_ = {};
}

void TerminalHost::setHeld(bool tooSmall, bool suspended, std::vector<LiveEvent>& events) {
    const bool was = tooSmall_ || suspended_, is = tooSmall || suspended;
    tooSmall_ = tooSmall;
    suspended_ = suspended;
    if (was != is) events.push_back({is ? LiveEvent::Kind::hold : LiveEvent::Kind::resume, {}, device_.now()});
}

void TerminalHost::checkSize(std::vector<LiveEvent>& events) {
    setHeld(!size_.fitsScreen(), suspended_, events);
    if (tooSmall_ && size_ != noticed_) {
        send(renderer_.renderNotice(options_.otherWays));
        noticed_ = size_;
    }
}

void TerminalHost::suspend(std::vector<LiveEvent>& events) {
    setHeld(tooSmall_, true, events);
    device_.release();
    device_.stopProcess();
    takeTerminalBack();
    // The continue that woke us is ours; anything else still counts.
    for (const int signo : device_.takeSignals())
        if (signo != SIGCONT) actOnSignal(signo, events);
    setHeld(tooSmall_, false, events);
    events.push_back({LiveEvent::Kind::redraw});
}

void TerminalHost::actOnSignal(int signo, std::vector<LiveEvent>& events) {
    switch (signo) {
    case SIGWINCH: {
        const TerminalSize size = device_.size();
        if (size != size_) {
            size_ = size;
            renderer_.resize(size);
            events.push_back({LiveEvent::Kind::redraw});
        }
        break;
    }
    case SIGTSTP: suspend(events); break;
    case SIGCONT:
        // Stopped from outside (SIGSTOP): a shell may have changed the modes meanwhile, and the
        // time stopped is not the show's.
        takeTerminalBack();
        events.push_back({LiveEvent::Kind::restart, {}, device_.now()});
        break;
    case SIGINT: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::interrupted}); break;
    case SIGTERM: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::terminated}); break;
    case SIGHUP: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::hungUp}); break;
    default: break;
    }
}

// --- the core's device --------------------------------------------------------------------

void TerminalHost::sleepUntil(const Machine&, Wall deadline) { device_.waitUntil(deadline); }

Wall TerminalHost::nextDeadline() const { return keys_.deadline(); }

void TerminalHost::takeEvents(std::vector<LiveEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
    for (const int signo : device_.takeSignals()) actOnSignal(signo, events);
    keys_.read(device_.takeInput(), device_.now(), events, [&] { suspend(events); });
    checkSize(events);
}

Time TerminalHost::present(const Machine& m, Time at) {
    const bool blinkOn = blinkShown(at);
    const auto page = m.displayedPage();
    const bool blinking = recomposeFrame(page, composedFrom_, composedBlinkOn_, m.profile().monitor, blinkOn, frame_);
    composedFrom_.assign(page.begin(), page.end());
    composedBlinkOn_ = blinkOn;
    const std::string bytes = renderer_.render(frame_, cursorCell(m));
    if (!bytes.empty()) send(bytes);
    return blinking ? nextBlinkChange(at) : kNever;
}

ChildOutcome TerminalHost::runChild(const ChildCommand& command) {
    device_.release();
    ChildOutcome outcome = device_.runChild(command);
    takeTerminalBack();
    // Ctrl-C and Ctrl-Z typed while the child ran were the child's (it had the terminal); a
    // terminate or hang-up still ends the show, at once. No key is read here: what is typed
    // from now on waits in the terminal for the program's next look (a flush of the keys
    // before a wait drops only what the PC itself holds).
    for (const int signo : device_.takeSignals())
        if (signo != SIGINT && signo != SIGTSTP && signo != SIGCONT) actOnSignal(signo, pending_);
    for (const LiveEvent& e : pending_)
        if (e.kind == LiveEvent::Kind::end) throw ProgramEnded{e.exitCode};
    pending_.push_back({LiveEvent::Kind::redraw});
    return outcome;
}

void TerminalHost::sceneStarted(std::string_view name) {
    if (tap_) tap_->sceneStarted(device_.now(), name);
}

void TerminalHost::send(const std::string& bytes) {
    device_.write(bytes);
    if (!tap_) return;
    const Wall now = device_.now();
    if (size_ != tapped_) tap_->resized(now, tapped_ = size_);
    tap_->sent(now, bytes);
}

}  // namespace vyn::terminal
