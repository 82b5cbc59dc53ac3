// The headless host for a run: the script's keys at their times, and nothing live.
#include "app/HostRun.h"
#include "app/RunOutputs.h"
#include "host/headless/HeadlessHost.h"

namespace vyn {
namespace {

constexpr double kHeadlessClock = 9 * 3600.0;  // a fixed morning, so that runs repeat exactly

class HeadlessRun final : public HostRun {
public:
    HeadlessRun(const Options& options, const std::vector<ScriptStep>& script)
        : host_({.script = script, .waitforTimeout = options.timeout, .picture = pictureSettings(options)}) {}

    Host& host() override { return host_; }
    double clockStart() const override { return kHeadlessClock; }
    // The script counts from the scene the run begins at.
    void begin(Machine& m, terminal::FrameTap*) override { host_.beginScriptAt(m.now()); }
    void end(Machine&, const ProgramOutcome&) override {}

private:
    HeadlessHost host_;
};

}  // namespace

std::unique_ptr<HostRun> headlessRun(const Options& options, const std::vector<ScriptStep>& script) {
    return std::make_unique<HeadlessRun>(options, script);
}

}  // namespace vyn
