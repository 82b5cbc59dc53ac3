#include <gtest/gtest.h>

#include "script/DemoData.h"
#include "script/StartUp.h"
#include "support/TestPc.h"

namespace vyn::test {
namespace {

struct TailCase {
    std::string_view tail;
    std::uint8_t controller;
    std::int16_t mono;
};

TEST(StartUp, MonoModeFromTheAdapterAndTheCommandTail) {
    const TailCase cases[] = {
        {"", 0xD4, 0},      {"", 0xB4, 1},     {"/C", 0xB4, 0},   {"C", 0xB4, 0},   {"/M", 0xD4, 1},
        {"M", 0xD4, 1},     {"/M ", 0xD4, 0},  {"/C /M", 0xD4, 0}, {"/C /M", 0xB4, 1}, {"/X", 0xB4, 1},
        {"MONO", 0xD4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonoModeFor(c.controller, std::string(c.tail)), c.mono) << "'" << c.tail << "' " << int(c.controller);
}

TEST(StartUp, CalibrationKeepsTheLoopCountLessAThousandOrNothing) {
    EXPECT_EQ(DelayCalibrationFor(5999), 0);
    EXPECT_EQ(DelayCalibrationFor(6000), 5000);
    EXPECT_EQ(DelayCalibrationFor(20005), 19005);
}

struct StartUpCase {
    std::string_view adapter;
    std::string_view tail;
    std::int16_t mono;
};

TEST(StartUp, RunsOnTheMachineClearingTheScreenAndLoadingTheLogo) {
    const StartUpCase cases[] = {{"vga", "", 0}, {"mda", "", 1}, {"mda", "  /c", 0}, {"vga", "m", 1}, {"vga", "/M ", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.adapter) + " '" + std::string(c.tail) + "'");
        TestPc pc(*findAdapterProfile(c.adapter));
        Console console(pc.machine, {std::string(c.tail), "", {}});
        console.setData(demoDataTable());
        pc.fillScreen(patternCells());
        Demo demo(Pc{pc.machine, console, pc.toolkit});
        StartUp(demo);
        EXPECT_EQ(demo.monoMode, c.mono);
        EXPECT_NEAR(demo.stage.delayCalibration, 19000, 200);
        EXPECT_EQ(pc.rowText(12), std::string(80, ' '));
        EXPECT_EQ(pc.attribute(12, 40), 0x07);
    }
}

TEST(StartUp, TheLogoRowsSpellTheNameInLowerHalfBlocks) {
    TestPc pc;
    pc.console.setData(demoDataTable());
    Demo demo(pc.pc);
    StartUp(demo);
    int first = 81, last = 0;
    for (int i = 1; i <= 12; ++i) {
        const std::string& row = demo.logoRows[i];
        ASSERT_EQ(row.size(), 80u) << i;
        for (int c = 0; c < 80; ++c) {
            const auto ch = static_cast<std::uint8_t>(row[c]);
            ASSERT_TRUE(ch == ' ' || ch == 220) << i << "," << c;
            if (ch == 220) {
                first = std::min(first, c + 1);
                last = std::max(last, c + 1);
            }
        }
        // Strokes are four cells wide: every run of blocks is at least four long.
        for (std::size_t c = 0; c < row.size();) {
            if (static_cast<std::uint8_t>(row[c]) != 220) { ++c; continue; }
            std::size_t end = c;
            while (end < row.size() && static_cast<std::uint8_t>(row[end]) == 220) ++end;
            EXPECT_GE(end - c, 4u) << "row " << i << " column " << c + 1;
            c = end;
        }
    }
    EXPECT_GE(first, 10);
    EXPECT_LE(last, 72);
    EXPECT_EQ(demo.logoRows[13], "");
    // The logo is the first thing the table holds: the next read is past it.
    EXPECT_EQ(pc.console.data().position(), 13u);
}

}  // namespace
}  // namespace vyn::test
