// An outside viewer run from the live show: it has the terminal to itself while it runs, and
// what it leaves running afterwards is a background job of the terminal that cannot read the
// show's keys (nor its Ctrl-C), which the show says on the shell's screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include "LiveRun.h"
#include "PtyRun.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

const std::string kPanel1 = "the demo, press the Esc key from the VYN PanelSight Menu.";
const std::string kPanel2 = "to return to the VYN Research Demo, press the Esc key";

TEST(LiveViewer, WhatTheViewerLeavesRunningCannotReadTheShowsKeys) {
    TempFolder folder;
    const std::string stolen = folder.file("stolen.txt");
    // The viewer keeps its standard input and leaves a process behind that reads it.
    const std::string viewer = "exec 3<&0; (cat <&3 > '" + stolen + "' &); echo viewer-ran; exit 0";
    PtyRun run({80, 25}, PtyRun::program({"--start", "viewer", "--mute", "--viewer", viewer}, environment(false)));
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().contains(kPanel1); })) << run.screen().text();
    run.type("\r");
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().contains(kPanel2); })) << run.screen().text();
    run.type("\r");
    ASSERT_TRUE(run.pumpUntil([&] { return run.transcript().find("viewer-ran") != std::string::npos; }));
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().altScreen() && run.screen().contains("INFORMATION MENU"); }))
        << run.screen().text();
    run.type("keys for the show");
    run.type("\x03");  // Ctrl-C: the show's, so it ends
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 130);
    expectTerminalGivenBack(run);
    EXPECT_EQ(readFile(stolen), "");
    EXPECT_NE(run.transcript().find("vyndemo: the viewer left something running in the background"), std::string::npos);
}

}  // namespace
}  // namespace vyn::test
