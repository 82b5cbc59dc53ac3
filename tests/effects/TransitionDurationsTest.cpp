// How long each transition lasts in emulated time on the default machine (the 1990 AT cost
// table, calibrated as the start-up does it). The transitions without pauses take the time of
// their copies, so their bounds guard the cost table as much as the transitions; the paced ones
// last their pauses plus the little their copies take.
#include <functional>
#include <numeric>

#include "effects/EffectsFixture.h"
#include "effects/GeometricTransitions.h"
#include "effects/MovingTransitions.h"
#include "effects/RevealTransitions.h"

namespace vyn::test {
namespace {

struct DurationCase {
    const char* name;
    std::function<void(Stage&, const CellBuffer& oldPicture, const CellBuffer& newPicture)> run;
    double shortest = 0, longest = 0;  // emulated seconds, for the transitions without pauses
    int delayUnits = 0;                // the paced ones: the calibrated units they pause in all
    int waitTicks = 0;                 // and the ticks they wait for
};

void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }

class TransitionDurationTest : public EffectsTest, public ::testing::WithParamInterface<DurationCase> {
protected:
    // The length of one calibrated unit on this machine, measured on the toolkit's Delay.
    double unitSeconds() {
        const Time start = pc.machine.now();
        pc.toolkit.Delay(10000, calibration);
        return toSeconds(pc.machine.now() - start) / 10000;
    }
};

TEST_P(TransitionDurationTest, LastsItsEmulatedTime) {
    const auto& c = GetParam();
    const double unit = unitSeconds();
    const CellBuffer oldPicture = bufferOf(oldCells, 0), newPicture = bufferOf(newCells, 2);
    ToolkitWatch watch(pc);
    const Time start = pc.machine.now();
    c.run(stage, oldPicture, newPicture);
    const double seconds = toSeconds(pc.machine.now() - start);
    RecordProperty("emulated_milliseconds", static_cast<int>(seconds * 1000 + 0.5));

    int units = 0, ticks = 0;
    for (const auto& d : watch.callsOf("Delay")) {
        EXPECT_EQ(d.args[1], calibration) << "every pause uses the start-up calibration";
        units += d.args[0];
    }
    for (const auto& w : watch.callsOf("WaitTicks")) ticks += w.args[0];
    EXPECT_EQ(units, c.delayUnits);
    EXPECT_EQ(ticks, c.waitTicks);
    if (c.delayUnits == 0 && c.waitTicks == 0) {
        EXPECT_GE(seconds, c.shortest);
        EXPECT_LE(seconds, c.longest);
    } else {
        // Each WaitTicks(n) lasts between n - 1 and n ticks.
        const double tick = toSeconds(kUnitsPerTick);
        const double pauses = c.delayUnits * unit + (c.waitTicks - watch.count("WaitTicks")) * tick;
        EXPECT_GE(seconds, pauses);
        EXPECT_LE(seconds, pauses + watch.count("WaitTicks") * tick + 0.5) << "the copies take under half a second";
    }
}

const DurationCase kCases[] = {
    {"WipeDither", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeDither(s, p, 2); }, 0.6, 1.0},
    {"WipeRandomCells", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeRandomCells(s, 1, 1, 25, 80, p, 2); }, 0.6,
     1.0},
    {"WipeFromCentre", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeFromCentre(s, 1, 1, 25, 80, p, 2); }, 0, 0,
     20 * 21},
    {"WipeBlinds", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeBlinds(s, p, 2); }, 0, 0, 0, 5 * 2},
    {"WipeFromLeft", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeFromLeft(s, p, 2); }, 0, 0, 79 * 15},
    {"WipeColumns", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeColumns(s, p, 2); }, 0, 0, 0, 10},
    {"WipeCurtain", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeCurtain(s, p, 2); }, 0, 0, 780},
    {"WipeSplitOpen", [](Stage& s, const CellBuffer& o, const CellBuffer& p) { WipeSplitOpen(s, o, 0, p, 2); }, 0, 0, 819},
    {"WipeScrollFromTop", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeScrollFromTop(s, p, 2); }, 0, 0, 0, 24},
    {"WipeScrollFromBottom", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeScrollFromBottom(s, p, 2); }, 0, 0, 0,
     24},
    {"WipeScrollFromLeft", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeScrollFromLeft(s, p, 2); }, 0.4, 0.9},
    {"WipeScrollFromRight", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeScrollFromRight(s, p, 2); }, 0.4, 0.9},
    {"WipePageTurn", [](Stage& s, const CellBuffer& o, const CellBuffer& p) { WipePageTurn(s, o, 0, p, 2); }, 0, 0, 79 * 9},
    {"WipeTiles", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeTiles(s, p, 2); }, 1.0, 2.0},
    {"WipeClock", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeClock(s, p, 2); }, 0.25, 0.6},
    {"WipeSpiral", [](Stage& s, const CellBuffer&, const CellBuffer& p) { WipeSpiral(s, p, 2); }, 0.08, 0.3},
};

INSTANTIATE_TEST_SUITE_P(Transitions, TransitionDurationTest, ::testing::ValuesIn(kCases),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace vyn::test
