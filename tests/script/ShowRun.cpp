#include "ShowRun.h"

#include <gtest/gtest.h>

#include "platform/ProgramExit.h"
#include "platform/ScreenText.h"
#include "script/DemoData.h"
#include "script/Show.h"

namespace vyn::test {

ShowRun::ShowRun(ViewerPlan plan, std::string commandTail, double clock)
    : pc(defaultAdapterProfile(), clock),
      console(pc.machine, {std::move(commandTail), "", {}}),
      demo(Pc{pc.machine, console, pc.toolkit}),
      plan_(std::move(plan)) {
    console.setData(demoDataTable());
    pc.toolkit.trace = [this](const ToolkitCall& call) {
        // A tune on the menu means the key was taken and named nothing.
        if (call.routine == "PlayTune" && choicePressed_) {
            choicePressed_ = false;
            ++nextChoice_;
        }
        if (onCall) onCall(call);
    };
}

bool ShowRun::shows(std::string_view codes) const { return screenContains(pc.machine, codes); }

bool ShowRun::menuIsShown() const {
    return !demo.menuBuffer.empty() && pc.screenCells() == pictureCells(demo.menuBuffer);
}

std::optional<std::string> ShowRun::keyToPress() {
    const bool menu = menuIsShown();
    // A choice counts as taken once the menu has gone; until then it is pressed again (the
    // menu wait may have flushed it).
    if (choicePressed_ && !menu) {
        choicePressed_ = false;
        ++nextChoice_;
    }
    if (menu && nextChoice_ < plan_.menuChoices.size()) {
        choicePressed_ = true;
        return plan_.menuChoices[nextChoice_];
    }
    const bool marquee = shows("Press any key to see the demo again");
    if (closingKeyPressed_ && !marquee) {
        closingKeyPressed_ = false;
        ++nextClosingKey_;
    }
    if (marquee && nextClosingKey_ < plan_.closingKeys.size()) {
        closingKeyPressed_ = true;
        return plan_.closingKeys[nextClosingKey_];
    }
    if (plan_.skipEveryWait || shows("[Press Any Key]") || shows("[ Press any key... ]")) return "Enter";
    return std::nullopt;
}

void ShowRun::look() {
    if (pc.machine.now() > limit_) throw RunStopped{99, "the show ran past its time limit"};
    if (!pc.machine.keyWaiting())
        if (const auto key = keyToPress()) {
            const auto stroke = keyForName(*key);
            pc.machine.pressKey(stroke->scanCode, stroke->ascii);
        }
    pc.machine.schedule(nextTickBoundary(pc.machine.now()), [this] { look(); });
}

int ShowRun::run(double limitSeconds) {
    limit_ = fromSeconds(limitSeconds);
    pc.pressAt(fromSeconds(1), "Enter");  // the title's key
    pc.machine.schedule(nextTickBoundary(0), [this] { look(); });
    try {
        RunShow(demo);
    } catch (const ProgramEnded& e) {
        return e.exitCode;
    } catch (const RuntimeError& e) {
        ADD_FAILURE() << "runtime error: " << e.what();
        return 1;
    } catch (const RunStopped& e) {
        ADD_FAILURE() << e.message << " at " << toSeconds(pc.machine.now()) << " s";
        return e.exitCode;
    }
    ADD_FAILURE() << "the show returned";
    return -1;
}

std::vector<std::uint16_t> pictureCells(const CellBuffer& buffer) {
    return std::vector<std::uint16_t>(buffer.begin() + 2, buffer.begin() + 2002);
}

std::vector<std::uint16_t> snapshotCells(const CellBuffer& buffer) {
    return std::vector<std::uint16_t>(buffer.begin(), buffer.begin() + 2000);
}

}  // namespace vyn::test
