#include "ShowRun.h"

#include <gtest/gtest.h>

#include "pc/ProgramExit.h"
#include "render/ScreenText.h"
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
    if (demo.menuBuffer.empty()) return false;
    const auto page = pc.machine.displayedPage();
    for (std::size_t i = 0; i < 2000; ++i)
        if ((page[2 * i] | page[2 * i + 1] << 8) != demo.menuBuffer[i + 2]) return false;
    return true;
}

bool ShowRun::marqueeIsShown() const {
    static const std::string text = std::string(18, ' ') + "Press any key to see the demo again or press Esc to quit.....";
    return pc.attribute(24, 1) == 10 && (text + text).find(pc.rowText(24, 1, 79)) != std::string::npos;
}

std::optional<std::string> ShowRun::keyToPress() {
    const bool menu = menuIsShown();
    // A choice counts as taken once the menu has gone; until then it is pressed again (the
    // menu wait may have flushed it).
    if (choicePressed_ && !menu) {
        choicePressed_ = false;
        const std::string& taken = plan_.menuChoices[nextChoice_++];
        inClosing_ = taken == "Q" || taken == "q";
    }
    if (menu && nextChoice_ < plan_.menuChoices.size()) {
        choicePressed_ = true;
        return plan_.menuChoices[nextChoice_];
    }
    const bool marquee = marqueeIsShown();
    if (closingKeyPressed_ && !marquee) {
        closingKeyPressed_ = false;
        ++nextClosingKey_;
        inClosing_ = false;
    }
    marqueeTicks_ = marquee ? marqueeTicks_ + 1 : 0;
    if (marquee && marqueeTicks_ > plan_.ticksAtTheMarquee && nextClosingKey_ < plan_.closingKeys.size()) {
        closingKeyPressed_ = true;
        return plan_.closingKeys[nextClosingKey_];
    }
    // The closing has no timed waits: a key there is its answer, even during the dialling.
    if ((plan_.skipEveryWait && !inClosing_) || shows("[Press Any Key]") || shows("[ Press any key... ]")) return "Enter";
    return std::nullopt;
}

void ShowRun::look() {
    if (pc.machine.now() > limit_) {
        std::string screen;
        for (int r = 1; r <= 25; ++r) screen += pc.rowText(r) + "\n";
        throw RunStopped{ExitCode::gaveUp, "the show ran past its time limit; choice " + std::to_string(nextChoice_) + " menu " + std::to_string(menuIsShown()) + " the screen:\n" + screen};
    }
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
        return exitStatus(e.exitCode);
    } catch (const RuntimeError& e) {
        ADD_FAILURE() << "runtime error: " << e.what();
        return 1;
    } catch (const RunStopped& e) {
        ADD_FAILURE() << e.message << " at " << toSeconds(pc.machine.now()) << " s";
        return exitStatus(e.exitCode);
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
