#include "host/headless/HeadlessHost.h"

#include <stdexcept>

#include "host/ChildProcess.h"
#include "host/Files.h"
#include "host/OutputFile.h"
#include "host/record/ScreenDump.h"
#include "pc/Machine.h"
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
                throw RunStopped{2, std::string("vyndemo: ") + e.what()};
            }
            break;
        case ScriptStep::Kind::waitfor:
            if (!waitforSince_) waitforSince_ = m.now();
            if (!showsWanted(m, step.text)) {
                if (m.now() - *waitforSince_ > fromSeconds(options_.waitforTimeout))
                    throw RunStopped{kWaitforFailed, "vyndemo: script line " + std::to_string(step.line) + ": waitfor gave up after " +
                                                         numberText(options_.waitforTimeout) + " emulated seconds"};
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
    const auto page = m.displayedPage();
    const ShownScreen now{m.videoGeneration(), page.data(), page.size()};
    if (lookedAt_ == now) return false;
    lookedAt_ = now;
    return screenContains(m, codes);
}

void HeadlessHost::idle(Machine& m, Time target) {
    runDueSteps(m);
    const bool timed = next_ < options_.script.size() && options_.script[next_].kind != ScriptStep::Kind::waitfor;
    if (timed && due_ > m.now() && due_ < target) {
        m.advanceTo(due_);
        runDueSteps(m);
        return;
    }
    m.advanceTo(target);
    runDueSteps(m);
}

void HeadlessHost::busy(Machine& m) { runDueSteps(m); }

Time HeadlessHost::nextCheck(const Machine& m) const {
    if (next_ >= options_.script.size()) return kNever;
    if (due_ > m.now()) return due_;
    // A waitfor looks at the screen once a tick while the program is busy.
    return options_.script[next_].kind == ScriptStep::Kind::waitfor ? nextTickBoundary(m.now()) : m.now();
}

void HeadlessHost::noKeyWaiting(Machine& m) {
    runDueSteps(m);
    if (options_.stopWhenScriptUsedUp && scriptUsedUp(m.now()) && !m.keyWaiting()) throw RunStopped{0, ""};
}

ChildOutcome HeadlessHost::runChild(Machine&, const ChildCommand& command) {
    return runChildProcess(command, ChildStreams::detached);
}

NewFile HeadlessHost::createNewFile(Machine&, const std::string& name, std::string_view contents) {
    return createNewFileHere(name, contents);
}

}  // namespace vyn
