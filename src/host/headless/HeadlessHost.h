#pragma once
// The host without a terminal: it never sleeps. idle() jumps straight to the next event, keys
// come from a script at exact emulated times, and every output (an observer of the machine)
// is rendered from emulated time, so two runs of the same script give byte-identical results.
//
// The script is looked at in two ways only, whatever observes the run: a timed step (a key, a
// dump) at the first moment at or after its time, whether the program waits or works; a
// waitfor whenever the program waits (for a key, a tick, the end of a tone).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/HeadlessScript.h"
#include "host/record/PngFile.h"
#include "pc/Host.h"
#include "pc/Machine.h"

namespace vyn {

struct HeadlessOptions {
    std::vector<ScriptStep> script;
    double waitforTimeout = 1200;  // emulated seconds a waitfor may take
    // Stop the run once the script is used up and the program looks for a key. Off for tests
    // that drive the machine themselves.
    bool stopWhenScriptUsedUp = true;
    PictureSettings picture{};  // how png draws the screen
};

class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(HeadlessOptions options);

    void idle(Machine& machine, Time target) override;
    void busy(Machine& machine) override;
    Time nextCheck(const Machine& machine) const override;
    void noKeyWaiting(Machine& machine) override;
    ChildOutcome runChild(Machine& machine, const ChildCommand& command) override;

    // The script's times count from `origin` (a run that begins at a later scene): the steps
    // start over from there. Before any step has run.
    void beginScriptAt(Time origin);

    // Every step has run, and the time a trailing wait or at asked for has come.
    bool scriptUsedUp(Time now) const { return next_ >= options_.script.size() && now >= due_; }

private:
    void runDueSteps(Machine& machine);
    void settleTimingSteps();
    bool showsWanted(const Machine& machine, std::string_view codes);
    bool waitforNext() const { return next_ < options_.script.size() && options_.script[next_].kind == ScriptStep::Kind::waitfor; }

    HeadlessOptions options_;
    std::size_t next_ = 0;
    Time origin_ = 0;  // what `at` counts from
    Time due_ = 0;     // when the current step may run
    std::optional<Time> waitforSince_;
    // What the screen was when a pending waitfor last looked at it, and did not see its text.
    std::optional<ScreenStamp> lookedAt_;
};

}  // namespace vyn
