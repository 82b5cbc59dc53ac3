#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "pc/ProgramExit.h"
#include "support/TestPc.h"

namespace vyn::test {
namespace {

TEST(PollKey, NeverWaitsAndGivesTwoCharactersForKeysWithoutOne) {
    TestPc pc;
    const Time before = pc.machine.now();
    EXPECT_EQ(pc.console.PollKey(), "");
    EXPECT_LT(pc.machine.now() - before, kUnitsPerTick / 100);
    pc.machine.pressKey(0x1E, 'a');
    pc.machine.pressKey(59, 0);
    pc.machine.pressKey(0x01, 27);
    EXPECT_EQ(pc.console.PollKey(), "a");
    EXPECT_EQ(pc.console.PollKey(), std::string("\0;", 2));
    EXPECT_EQ(pc.console.PollKey(), "\x1B");
    EXPECT_EQ(pc.console.PollKey(), "");
}

TEST(SoundTone, EachToneWaitsForTheOneBeforeAndBackToBackTonesJoin) {
    TestPc pc;
    pc.console.SoundTone(50, 0.2);
    const Time first = pc.machine.now();
    pc.console.SoundTone(120, 0.2);
    pc.console.SoundTone(20000, 0.3);  // an inaudible rest, still a tone
    // The third call returned as its tone started: 0.4 ticks after the first.
    EXPECT_NEAR(toTicks(pc.machine.now() - first), 0.4, 0.01);
    pc.machine.advanceTo(pc.machine.now() + fromTicks(1));
    const auto& t = pc.machine.speaker().timeline();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].divisor, kPitHz / 50);
    EXPECT_EQ(t[1].divisor, kPitHz / 120);
    EXPECT_EQ(t[2].divisor, kPitHz / 20000);
    EXPECT_EQ(t[3].divisor, 0u);
    EXPECT_NEAR(toTicks(t[1].at - t[0].at), 0.2, 0.01);
    EXPECT_NEAR(toTicks(t[3].at - t[2].at), 0.3, 0.001);  // the stop comes on time, not a tick late
}

TEST(SoundTone, ZeroTicksSilencesAtOnce) {
    TestPc pc;
    pc.console.SoundTone(440, 50);
    pc.console.SoundTone(440, 0);
    EXPECT_LT(toTicks(pc.machine.now()), 1);
    ASSERT_EQ(pc.machine.speaker().timeline().size(), 2u);
    EXPECT_EQ(pc.machine.speaker().timeline()[1].divisor, 0u);
    pc.machine.advanceTo(fromTicks(60));
    EXPECT_EQ(pc.machine.speaker().timeline().size(), 2u);  // the cancelled stop does not fire
}

TEST(SoundTone, TheTimerStillEndsTheToneOfARuntimeThatHasEnded) {
    TestPc pc;
    {
        // A child program's runtime, gone before its tone is over.
        Console child(pc.machine);
        child.SoundTone(440, 2);
    }
    pc.machine.advanceTo(fromTicks(4));
    const auto& t = pc.machine.speaker().timeline();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].divisor, 0u);
    EXPECT_NEAR(toTicks(t[1].at - t[0].at), 2.0, 0.001);
}

TEST(ClockSeconds, ChangesOncePerTickFromTheStartingTime) {
    TestPc pc(defaultAdapterProfile(), 10 * 3600.0);
    const float start = pc.console.ClockSeconds();
    EXPECT_NEAR(start, 36000.0f, 0.06f);
    pc.machine.advanceTo(pc.machine.now() + kUnitsPerTick / 2);
    const float half = pc.console.ClockSeconds();
    pc.machine.advanceTo(nextTickBoundary(pc.machine.now()));
    const float next = pc.console.ClockSeconds();
    EXPECT_TRUE(half == start || next != half);
    EXPECT_NEAR(next - start, 65536.0f / kPitHz, 0.01f);
}

TEST(Random, UniformInTheUnitIntervalAndSeededByItsArgument) {
    TestPc pc;
    pc.console.SeedRandom(36000.5);
    std::vector<float> a, b;
    double sum = 0;
    for (int i = 0; i < 4000; ++i) {
        const float r = pc.console.NextRandom();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        sum += r;
        if (i < 20) a.push_back(r);
    }
    EXPECT_NEAR(sum / 4000, 0.5, 0.02);
    pc.console.SeedRandom(36000.5);
    for (int i = 0; i < 20; ++i) b.push_back(pc.console.NextRandom());
    EXPECT_EQ(a, b);
    pc.console.SeedRandom(36000.56);  // one tick later
    std::vector<float> c;
    for (int i = 0; i < 20; ++i) c.push_back(pc.console.NextRandom());
    EXPECT_NE(a, c);
}

TEST(CommandLine, SkipsLeadingBlanksAndCapitalisesLetters) {
    Machine m;
    EXPECT_EQ(Console(m, {"  /m", "", {}}).CommandLine(), "/M");
    EXPECT_EQ(Console(m, {"c ", "", {}}).CommandLine(), "C ");
    EXPECT_EQ(Console(m, {"/c /m", "", {}}).CommandLine(), "/C /M");
    EXPECT_EQ(Console(m, {"", "", {}}).CommandLine(), "");
}

class RunChildTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("vyn-child-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(RunChildTest, FindsTheProgramBesideTheExecutableAndWaitsForIt) {
    const auto program = folder / "PNLS.EXE";
    std::ofstream(program) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/ran\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    test::TestPc pc;
    Console console(pc.machine, {"", folder.string(), {"PATH=/usr/bin:/bin", "HOME=/tmp"}});
    console.RunChild("PNLS.EXE /");
    std::ifstream ran(folder / "ran");
    std::string args;
    std::getline(ran, args);
    EXPECT_EQ(args, "/");
}

TEST_F(RunChildTest, TheShellsComplaintLandsOnTheScreenAtTheCursor) {
    test::TestPc pc;
    Console console(pc.machine, {"", folder.string(), {"PATH=/usr/bin:/bin"}});
    console.MoveCursor(10, 1);
    console.RunChild("PNLS.EXE /");
    EXPECT_NE(pc.rowText(10).find("PNLS.EXE"), std::string::npos) << pc.rowText(10);
    EXPECT_NE(pc.rowText(10).find("not found"), std::string::npos) << pc.rowText(10);
    EXPECT_EQ(console.CursorRow(), 11);
}

}  // namespace
}  // namespace vyn::test
