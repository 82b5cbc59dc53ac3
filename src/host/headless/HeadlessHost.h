#pragma once
// The host without a terminal: it never sleeps. idle() jumps straight to the next event, keys
// come from a script at exact emulated times, and every output is rendered from emulated time,
// so two runs of the same script give byte-identical results.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/HeadlessScript.h"
#include "host/record/PngFile.h"
#include "host/record/Recorder.h"
#include "pc/Host.h"

namespace vyn {

struct HeadlessOptions {
    std::vector<ScriptStep> script;
    double waitforTimeout = 1200;  // emulated seconds a waitfor may take
    // Stop the run once the script is used up and the program looks for a key. Off for tests
    // that drive the machine themselves.
    bool stopWhenScriptUsedUp = true;
    PictureSettings picture{};  // how png draws the screen
};

// Exit code of a run whose waitfor never saw its text.
inline constexpr int kWaitforFailed = 3;

class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(HeadlessOptions options);

    void idle(Machine& machine, Time target) override;
    void busy(Machine& machine) override;
    Time nextCheck(const Machine& machine) const override;
    void noKeyWaiting(Machine& machine) override;
    ChildOutcome runChild(Machine& machine, const ChildCommand& command) override;
    NewFile createNewFile(Machine& machine, const std::string& name, std::string_view contents) override;

    // The script's times count from `origin` (a run that begins at a later scene): the steps
    // start over from there. Before any step has run.
    void beginScriptAt(Time origin);
    void sceneStarted(Machine& machine, std::string_view scene) override;

    // Shows `recorder` the run from now on; it stays the caller's and must outlive the run.
    void record(Recorder& recorder) { recorders_.push_back(&recorder); }

    // Every step has run, and the time a trailing wait or at asked for has come.
    bool scriptUsedUp(Time now) const { return next_ >= options_.script.size() && now >= due_; }

private:
    void runDueSteps(Machine& machine);
    void settleTimingSteps();
    bool showsWanted(const Machine& machine, std::string_view codes);

    // What the screen was when a pending waitfor last looked at it, and did not see its text.
    struct ShownScreen {
        std::uint64_t generation;
        const std::uint8_t* page;
        std::size_t size;
        bool operator==(const ShownScreen&) const = default;
    };
    Time scriptCheck(const Machine& machine) const;
    void showRecorders(const Machine& machine);
    Time nextLook() const;

    HeadlessOptions options_;
    std::size_t next_ = 0;
    Time origin_ = 0;  // what `at` counts from
    Time due_ = 0;     // when the current step may run
    std::optional<Time> waitforSince_;
    std::optional<ShownScreen> lookedAt_;
    std::vector<Recorder*> recorders_;
    Time scriptDueAt_ = 0;  // when busy work next runs the script's due steps
};

}  // namespace vyn
