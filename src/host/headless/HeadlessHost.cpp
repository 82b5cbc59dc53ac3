#include "host/headless/HeadlessHost.h"

#include <algorithm>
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

void HeadlessHost::showRecorders(const Machine& m) {
    for (Recorder* r : recorders_) r->look(m);
}

Time HeadlessHost::nextLook() const {
    Time next = kNever;
    for (const Recorder* r : recorders_) next = std::min(next, r->nextLook());
    return next;
}

void HeadlessHost::idle(Machine& m, Time target) {
    runDueSteps(m);
    showRecorders(m);
    const bool timed = next_ < options_.script.size() && options_.script[next_].kind != ScriptStep::Kind::waitfor;
    const bool stepFirst = timed && due_ > m.now() && due_ < target;
    const Time stop = stepFirst ? due_ : target;
    // Nothing changes until `stop`; the recorders still see the moments they asked for.
    for (Time look = nextLook(); look > m.now() && look < stop; look = nextLook()) {
        m.advanceTo(look);
        showRecorders(m);
    }
    m.advanceTo(stop);
    runDueSteps(m);
    showRecorders(m);
    scriptDueAt_ = scriptCheck(m);
}

// The script is looked at when it asked to be, however often the recorders are: a recorded
// run presses its keys at the same emulated times as one that is not.
void HeadlessHost::busy(Machine& m) {
    if (m.now() >= scriptDueAt_) runDueSteps(m);
    showRecorders(m);
    scriptDueAt_ = scriptCheck(m);
}

Time HeadlessHost::scriptCheck(const Machine& m) const {
    if (next_ >= options_.script.size()) return kNever;
    if (due_ > m.now()) return due_;
    // A waitfor looks at the screen once a tick while the program is busy.
    return options_.script[next_].kind == ScriptStep::Kind::waitfor ? nextTickBoundary(m.now()) : m.now();
}

Time HeadlessHost::nextCheck(const Machine& m) const {
    const Time script = scriptCheck(m);
    if (recorders_.empty()) return script;
    return std::min({script, nextLook(), m.now() + kRecordingCheck});
}

void HeadlessHost::noKeyWaiting(Machine& m) {
    runDueSteps(m);
    scriptDueAt_ = scriptCheck(m);
    if (options_.stopWhenScriptUsedUp && scriptUsedUp(m.now()) && !m.keyWaiting()) throw RunStopped{0, ""};
}

void HeadlessHost::sceneStarted(Machine& m, std::string_view scene) {
    for (Recorder* r : recorders_) r->sceneStarted(m, scene);
}

ChildOutcome HeadlessHost::runChild(Machine&, const ChildCommand& command) {
    return runChildProcess(command, ChildStreams::detached);
}

NewFile HeadlessHost::createNewFile(Machine&, const std::string& name, std::string_view contents) {
    return createNewFileHere(name, contents);
}

}  // namespace vyn
