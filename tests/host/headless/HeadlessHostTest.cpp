#include <gtest/gtest.h>

#include "host/headless/HeadlessHost.h"
#include "pc/ProgramExit.h"
#include "support/TestPc.h"

namespace vyn::test {
namespace {

// A machine driven by a script, as a headless run is.
struct ScriptedPc {
    explicit ScriptedPc(std::string_view script)
        : host(HeadlessOptions{parseScript(script), 5, true}) {
        machine.attach(host);
    }
    Machine machine;
    HeadlessHost host;
    Console console{machine};
};

TEST(HeadlessHost, KeysArriveAtTheirEmulatedTimes) {
    ScriptedPc pc("wait 2 key a at 5 key b");
    std::vector<std::pair<std::string, double>> got;
    while (got.size() < 2) {
        const std::string key = pc.console.PollKey();
        if (key.empty()) pc.machine.idle();
        else got.emplace_back(key, toSeconds(pc.machine.now()));
    }
    EXPECT_EQ(got[0].first, "a");
    EXPECT_NEAR(got[0].second, 2.0, 0.001);
    EXPECT_EQ(got[1].first, "b");
    EXPECT_NEAR(got[1].second, 5.0, 0.001);
}

TEST(HeadlessHost, TheRunStopsWhenTheScriptIsUsedUpAndTheProgramWantsAKey) {
    ScriptedPc pc("key x");
    EXPECT_EQ(pc.console.PollKey(), "x");
    try {
        pc.console.PollKey();
        ADD_FAILURE() << "not stopped";
    } catch (const RunStopped& s) {
        EXPECT_EQ(s.exitCode, ExitCode::ok);
    }
}

TEST(HeadlessHost, ATrailingWaitKeepsTheRunGoingUntilItsTime) {
    ScriptedPc pc("key x wait 3");
    EXPECT_EQ(pc.console.PollKey(), "x");
    try {
        for (;;) {
            if (pc.console.PollKey().empty()) pc.machine.idle();
        }
    } catch (const RunStopped& s) {
        EXPECT_EQ(s.exitCode, ExitCode::ok);
        EXPECT_GE(pc.machine.now(), fromSeconds(3));
        EXPECT_LT(pc.machine.now(), fromSeconds(3) + kUnitsPerTick);
    }
}

TEST(HeadlessHost, WaitforSeesTheScreenAndGivesUpAfterItsTimeout) {
    ScriptedPc pc("waitfor \"READY\" key k");
    pc.machine.schedule(fromSeconds(1), [&] { pc.console.MoveCursor(1, 1); });
    // The text appears at 1.5 s; the key follows it.
    bool printed = false;
    for (;;) {
        if (!printed && pc.machine.now() >= fromSeconds(1.5)) {
            pc.console.PrintText("READY", false);
            printed = true;
        }
        const std::string key = pc.console.PollKey();
        if (!key.empty()) break;
        pc.machine.idle();
    }
    EXPECT_GE(pc.machine.now(), fromSeconds(1.5));
    EXPECT_LT(pc.machine.now(), fromSeconds(1.5) + 2 * kUnitsPerTick);

    ScriptedPc never("waitfor \"NEVER\"");
    try {
        for (;;) never.machine.idle();
    } catch (const RunStopped& s) {
        EXPECT_EQ(s.exitCode, ExitCode::gaveUp);
        EXPECT_NEAR(toSeconds(never.machine.now()), 5.0, 0.1);
    }
}

}  // namespace
}  // namespace vyn::test
