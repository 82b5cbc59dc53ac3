#include "LiveRunScreens.h"

#include <algorithm>

#include "app/Program.h"
#include "host/headless/HeadlessHost.h"
#include "pc/Machine.h"
#include "pc/ProgramExit.h"
#include "script/Show.h"

namespace vyn::bench {
namespace {

constexpr Time kFrameInterval = kUnitsPerSecond / 60;

// The headless host, with the terminal host's presenting of frames on emulated time.
class Sampler final : public Host {
public:
    Sampler(HeadlessHost& inner, Time end, std::vector<terminal::Frame>& frames) : inner_(inner), end_(end), frames_(frames) {}

    void idle(Machine& m, Time target) override {
        present(m);  // a change is shown before the host sleeps
        if (blinking_) target = std::min(target, nextBlinkChange(m.now()));
        inner_.idle(m, std::min(target, end_));
        stopAtTheEnd(m);
    }
    void busy(Machine& m) override {
        if (m.now() >= last_ + kFrameInterval) present(m);
        if (m.now() >= inner_.nextCheck(m)) inner_.busy(m);
        stopAtTheEnd(m);
    }
    Time nextCheck(const Machine& m) const override { return std::min({inner_.nextCheck(m), last_ + kFrameInterval, end_}); }
    void noKeyWaiting(Machine& m) override { inner_.noKeyWaiting(m); }
    ChildOutcome runChild(Machine& m, const ChildCommand& command) override { return inner_.runChild(m, command); }
    void sceneStarted(Machine& m, std::string_view scene) override { inner_.sceneStarted(m, scene); }
    NewFile createNewFile(Machine& m, const std::string& name, std::string_view contents) override {
        return inner_.createNewFile(m, name, contents);
    }

private:
    void present(Machine& m) {
        const bool blinkOn = blinkShown(m.now());
        if (shown_ && generation_ == m.videoGeneration() && page_ == m.displayedPage().data() && (!blinking_ || blinkOn_ == blinkOn))
            return;
        terminal::Frame frame;
        blinking_ = terminal::composeFrame(m.displayedPage(), m.profile().monitor, blinkOn, frame);
        frames_.push_back(frame);
        shown_ = true;
        generation_ = m.videoGeneration();
        page_ = m.displayedPage().data();
        blinkOn_ = blinkOn;
        last_ = m.now();
    }
    void stopAtTheEnd(Machine& m) {
        if (m.now() < end_) return;
        present(m);
        throw ProgramEnded{0};
    }

    HeadlessHost& inner_;
    Time end_;
    std::vector<terminal::Frame>& frames_;
    bool shown_ = false, blinking_ = false, blinkOn_ = true;
    std::uint64_t generation_ = 0;
    const std::uint8_t* page_ = nullptr;
    Time last_ = 0;
};

}  // namespace

std::vector<terminal::Frame> liveRunScreens(double seconds) {
    std::vector<terminal::Frame> frames;
    Machine machine(defaultAdapterProfile(), 9 * 3600.0);
    HeadlessHost headless({parseScript("wait 2 key Space waitfor \"INFORMATION MENU\" key 1 wait 100000"), 1200, false});
    Sampler sampler(headless, fromSeconds(seconds), frames);
    machine.attach(sampler);
    runProgram(machine, {}, [](Demo& demo) { RunShow(demo); });
    return frames;
}

}  // namespace vyn::bench
