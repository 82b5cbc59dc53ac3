#include "host/terminal/PlainTerminalHost.h"

#include <csignal>

#include "host/terminal/Cp437Fallback.h"
#include "pc/Cp437.h"
#include "pc/Machine.h"

namespace vyn::terminal {
namespace {

using realtime::LiveEvent;

// Each character in ASCII: a code page 437 character by its stand-in, anything else as '?'.
std::string inAscii(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto c = cp437::decodeUtf8(text, at);
        if (!c) {
            ++at;
            out += '?';
        } else if (*c < 0x80) {
            out += static_cast<char>(*c);
        } else {
            const auto code = cp437::fromUnicode(*c);
            out += code ? asciiStandIn(*code) : '?';
        }
    }
    return out;
}

}  // namespace

std::string plainLines(const NarratedLine& line, bool utf8) {
    std::string out;
    for (const std::string& text : line.lines) {
        const std::string said = (line.kind == NarrationKind::heading ? "Scene: " : "") + text;
        out += (utf8 ? said : inAscii(said)) + "\r\n";
    }
    return out;
}

PlainTerminalHost::PlainTerminalHost(TerminalDevice& device, PlainTerminalOptions options)
    : realtime::RealtimeHost(*this, options.speed), device_(device), options_(options) {}

void PlainTerminalHost::watch(Machine& m) {
    narration_.emplace(m, NarrationReaders{.line = [this](const NarratedLine& l) { told(l); }, .cue = {}});
}

void PlainTerminalHost::start(Machine& m) {
    device_.take();
    pending_.clear();
    if (tap_) tap_->started(device_.now(), device_.size());
    if (!narration_) watch(m);
    narration_->begin(m);
    realtime::RealtimeHost::start(m);
}

void PlainTerminalHost::finish(Machine& m) {
    realtime::RealtimeHost::finish(m);
    if (narration_) narration_->finish(m);
    device_.release();
}

void PlainTerminalHost::told(const NarratedLine& line) { send(plainLines(line, options_.utf8)); }

void PlainTerminalHost::send(const std::string& bytes) {
    device_.write(bytes);
    if (tap_) tap_->sent(device_.now(), bytes);
}

// --- the core's device --------------------------------------------------------------------

void PlainTerminalHost::sleepUntil(const Machine&, Wall deadline) { device_.waitUntil(deadline); }

void PlainTerminalHost::takeEvents(std::vector<LiveEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
    for (const int signo : device_.takeSignals()) actOnSignal(signo, events);
    keys_.read(device_.takeInput(), device_.now(), events, [&] { suspend(events); });
}

Time PlainTerminalHost::nextWake(const Machine& m) const { return narration_ ? narration_->nextTelling(m) : kNever; }

// Stopped, the show stands still; the lines printed stay on the terminal as they were.
void PlainTerminalHost::suspend(std::vector<LiveEvent>& events) {
    events.push_back({LiveEvent::Kind::hold, {}, device_.now()});
    device_.release();
    device_.stopProcess();
    device_.take();
    // The continue that woke us is ours; anything else still counts.
    for (const int signo : device_.takeSignals())
        if (signo != SIGCONT) actOnSignal(signo, events);
    events.push_back({LiveEvent::Kind::resume, {}, device_.now()});
}

void PlainTerminalHost::actOnSignal(int signo, std::vector<LiveEvent>& events) {
    switch (signo) {
    case SIGTSTP: suspend(events); break;
    case SIGCONT:
        // Stopped from outside (SIGSTOP): a shell may have changed the modes meanwhile, and the
        // time stopped is not the show's.
        device_.take();
        events.push_back({LiveEvent::Kind::restart, {}, device_.now()});
        break;
    case SIGINT: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::interrupted}); break;
    case SIGTERM: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::terminated}); break;
    case SIGHUP: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::hungUp}); break;
    default: break;  // a new size changes nothing of lines
    }
}

ChildOutcome PlainTerminalHost::runChild(const ChildCommand& command) {
    device_.release();
    ChildOutcome outcome = device_.runChild(command);
    device_.take();
    // Ctrl-C and Ctrl-Z typed while the child ran were the child's (it had the terminal); a
    // terminate or hang-up still ends the show.
    for (const int signo : device_.takeSignals())
        if (signo != SIGINT && signo != SIGTSTP && signo != SIGCONT) actOnSignal(signo, pending_);
    return outcome;
}

void PlainTerminalHost::sceneStarted(std::string_view name) {
    if (tap_) tap_->sceneStarted(device_.now(), name);
}

}  // namespace vyn::terminal
