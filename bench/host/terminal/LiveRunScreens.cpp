#include "LiveRunScreens.h"

#include <optional>

#include "app/Program.h"
#include "host/headless/HeadlessHost.h"
#include "pc/Machine.h"
#include "pc/ProgramExit.h"
#include "script/Show.h"

namespace vyn::bench {
namespace {

constexpr Time kFrameInterval = kUnitsPerSecond / 60;

// The screen as the terminal host presents it: on a change, at most 60 frames a second, and
// at every blink, on emulated time.
class Sampler final : public FrameObserver {
public:
    explicit Sampler(std::vector<terminal::Frame>& frames) : frames_(frames) {}

    Time nextLook() const override {
        // The next time on the 60 Hz grid of the last frame that is after the last look: a
        // look that found nothing new does not ask again at once.
        Time frame = last_ + kFrameInterval;
        if (frame <= looked_) frame += ((looked_ - frame) / kFrameInterval + 1) * kFrameInterval;
        return blinking_ ? std::min(frame, nextBlinkChange(looked_)) : frame;
    }
    void look(const Machine& m) override {
        looked_ = m.now();
        if (!shown_ || m.now() >= last_ + kFrameInterval || blinking_) present(m);
    }
    void sceneStarted(const Machine&, std::string_view) override {}
    void present(const Machine& m) {
        const bool blinkOn = blinkShown(m.now());
        if (shown_ && *shown_ == m.screenStamp() && (!blinking_ || blinkOn_ == blinkOn)) return;
        terminal::Frame frame;
        blinking_ = terminal::composeFrame(m.displayedPage(), m.profile().monitor, blinkOn, frame);
        frames_.push_back(frame);
        shown_ = m.screenStamp();
        blinkOn_ = blinkOn;
        last_ = m.now();
    }

private:
    std::vector<terminal::Frame>& frames_;
    std::optional<ScreenStamp> shown_;
    bool blinking_ = false, blinkOn_ = true;
    Time last_ = 0, looked_ = 0;
};

}  // namespace

std::vector<terminal::Frame> liveRunScreens(double seconds) {
    std::vector<terminal::Frame> frames;
    Machine machine(defaultAdapterProfile(), 9 * 3600.0);
    HeadlessHost headless({parseScript("wait 2 key Space waitfor \"INFORMATION MENU\" key 1 wait 100000"), 1200, false});
    Sampler sampler(frames);
    machine.attach(headless);
    Subscription observing;
    runProgram(machine, {}, [](Demo& demo) { RunShow(demo); }, [&] {
        observing = machine.observe(sampler);
        machine.schedule(fromSeconds(seconds), [&] {
            sampler.present(machine);
            throw ProgramEnded{ExitCode::ok};
        });
    });
    return frames;
}

}  // namespace vyn::bench
