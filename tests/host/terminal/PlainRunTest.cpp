// The real program as lines of text in pseudo-terminals that cannot place their cursor, and
// with --plain: the show's text comes as lines and nothing else, the keys work, Q in a timed
// wait ends with the order line and the number, and the terminal's modes are given back.
#include <gtest/gtest.h>

#include <algorithm>

#include "LiveRun.h"

namespace vyn::test {
namespace {

std::vector<std::string> withBasics(std::vector<std::string> env) {
    env.insert(env.end(), {"PATH=/usr/bin:/bin", "HOME=/tmp"});
    return env;
}

bool told(const PtyRun& run, const std::string& line) { return run.transcript().find(line + "\r\n") != std::string::npos; }

// The lines the program printed, without their CR LF.
std::vector<std::string> linesOf(const std::string& transcript) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < transcript.size();) {
        const std::size_t end = std::min(transcript.find("\r\n", at), transcript.size());
        lines.push_back(transcript.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(PlainRun, TheMenusItemsComeAsLinesOneStartsTourOneAndQInATimedWaitEndsWithTheOrderLine) {
    PtyRun run({80, 24}, PtyRun::program({"--mute", "--start", "menu"}, withBasics({"TERM=dumb", "LANG=C.UTF-8"})));
    const std::vector<std::string> items{"* VYN INFORMATION MENU *", "1.  VYN Duduv Eroz", "2.  Tally Perceptual Test",
                                         "3.  VYN PanelSight", "4.  Who's VYN Research?", "5.  How much does it cost?"};
    ASSERT_TRUE(run.pumpUntil([&] { return std::all_of(items.begin(), items.end(), [&](const std::string& i) { return told(run, i); }); }))
        << run.transcript();
    EXPECT_TRUE(told(run, "Scene: Information menu"));
    // The items in their order, each a line of its own.
    const std::vector<std::string> lines = linesOf(run.transcript());
    auto at = lines.begin();
    for (const std::string& item : items) {
        at = std::find(at, lines.end(), item);
        ASSERT_NE(at, lines.end()) << item;
    }
    // Told once they have stood a while: the menu waits for its key by then.
    run.type("1");
    ASSERT_TRUE(run.pumpUntil([&] { return told(run, "Scene: VYN Duduv Eroz tour"); }, 10)) << run.transcript();
    // Q ends the tour in its next timed wait (keys typed while it draws are dropped).
    std::optional<int> status;
    for (int i = 0; i < 100 && !status; ++i) {
        run.type("Q");
        status = run.waitForExit(0.3);
    }
    EXPECT_EQ(exitCodeOf(status), 0);
    const std::vector<std::string> all = linesOf(run.transcript());
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()),
              (std::vector<std::string>{"To order the VYN Research Systems for your station dial...", "800-555-0199"}))
        << run.transcript();
    EXPECT_TRUE(run.transcript().ends_with("\r\n"));
    EXPECT_EQ(run.transcript().find('\x1b'), std::string::npos) << "no escape sequence for a dumb terminal";
    EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart())) << describeModes(run.modes());
}

}  // namespace
}  // namespace vyn::test
