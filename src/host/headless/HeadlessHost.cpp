#include "host/headless/HeadlessHost.h"

#include <algorithm>
#include <stdexcept>

#include "host/ChildProcess.h"
#include "host/OutputFile.h"
#include "host/QuotedText.h"
#include "host/record/ScreenDump.h"
#include "pc/Cp437.h"
#include "pc/ProgramExit.h"
#include "render/ScreenText.h"

namespace vyn {

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) { settleTimingSteps(); }

// wait and at only move the time at which the next step runs; resolve them at once.
void HeadlessHost::settleTimingSteps() {
    while (next_ < options_.script.size()) {
        const ScriptStep& step = options_.script[next_];
        if (step.kind == ScriptStep::Kind::wait) due_ += fromSeconds(step.seconds);
        else if (step.kind == ScriptStep::Kind::at) due_ = std::max(due_, origin_ + fromSeconds(step.seconds));
        else return;
        ++next_;
    }
}

void HeadlessHost::beginScriptAt(Time origin) {
    origin_ = due_ = origin;
    next_ = 0;
    settleTimingSteps();
}

void HeadlessHost::runDueSteps(Machine& m) {
    while (next_ < options_.script.size() && m.now() >= due_) {
        const ScriptStep& step = options_.script[next_];
        switch (step.kind) {
        case ScriptStep::Kind::key:
        case ScriptStep::Kind::type:
            for (const KeyStroke& k : step.keys) m.pressKey(k.scanCode, k.ascii);
            break;
        case ScriptStep::Kind::dump:
        case ScriptStep::Kind::png:
            try {
                if (step.kind == ScriptStep::Kind::dump) writeOutputFile(step.text, formatScreenDump(m));
                else writeScreenPng(step.text, m, options_.picture);
            } catch (const std::runtime_error& e) {
                throw RunStopped{ExitCode::badInput, e.what()};
            }
            break;
        case ScriptStep::Kind::waitfor:
            if (!waitforSince_) waitforSince_ = m.now();
            if (!showsWanted(m, step.text)) {
                if (m.now() - *waitforSince_ > fromSeconds(options_.waitforTimeout))
                    throw RunStopped{ExitCode::gaveUp, "script line " + std::to_string(step.line) + ": waitfor \"" + escapedText(cp437::toUtf8(std::string_view(step.text))) +
                                                           "\" gave up after " + numberText(options_.waitforTimeout) + " emulated seconds"};
                return;
            }
            waitforSince_.reset();
            lookedAt_.reset();
            due_ = m.now();
            break;
        case ScriptStep::Kind::wait:
        case ScriptStep::Kind::at:
            break;
        }
        ++next_;
        settleTimingSteps();
    }
}

// The screen can only come to show the text when display memory changed or another page is
// shown; until then the last look's answer stands.
bool HeadlessHost::showsWanted(const Machine& m, std::string_view codes) {
    const ScreenStamp now = m.screenStamp();
    if (lookedAt_ == now) return false;
    // A row that did not change since the last look did not hold the text then either.
    ScreenRows rows = kAllScreenRows;
    if (lookedAt_) {
        rows = 0;
        for (int r = 0; r < 25; ++r)
            if (m.rowChangedSince(r, *lookedAt_)) rows |= ScreenRows{1} << r;
    }
    lookedAt_ = now;
    return screenContains(m, codes, rows);
}

void HeadlessHost::idle(Machine& m, Time target) {
    runDueSteps(m);
    Time stop = target;
    // A timed step comes first when it is due before the program's own next moment.
    if (!waitforNext() && next_ < options_.script.size() && due_ > m.now()) stop = std::min(stop, due_);
    m.advanceTo(stop);
    runDueSteps(m);
}

void HeadlessHost::busy(Machine& m) { runDueSteps(m); }

Time HeadlessHost::nextCheck(const Machine&) const {
    if (next_ >= options_.script.size() || waitforNext()) return kNever;
    return due_;
}

void HeadlessHost::noKeyWaiting(Machine& m) {
    runDueSteps(m);
    if (options_.stopWhenScriptUsedUp && scriptUsedUp(m.now()) && !m.keyWaiting()) throw RunStopped{ExitCode::ok, ""};
}

// A child runs in real time while emulated time stands still: the time the script allows a
// waitfor (what is left of it while one is pending) is the longest it may take, or the run would
// hang on a child that never ends.
ChildOutcome HeadlessHost::runChild(Machine& m, const ChildCommand& command) {
    double seconds = options_.waitforTimeout;
    if (waitforNext() && waitforSince_) seconds = std::max(0.0, seconds - toSeconds(m.now() - *waitforSince_));
    const auto limit = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
    ChildOutcome outcome = runChildProcess(command, ChildStreams::detached, {.limit = limit});
    if (outcome.endedAtLimit)
        throw RunStopped{ExitCode::gaveUp, "the program " + quoted(command.argv.back()) + " did not end within " + numberText(seconds) +
                                                " seconds and was ended"};
    return outcome;
}

}  // namespace vyn
