// The terminal's description is looked up along TERMINFO_DIRS: however that is written (here
// with many empty entries, each of which the library copies and keeps), the show runs and ends
// as usual, in the sanitizer build too.
#include <gtest/gtest.h>

#include "LiveRun.h"
#include "PtyRun.h"

namespace vyn::test {
namespace {

TEST(TerminfoPaths, ManyEmptyEntriesInTheSearchPathChangeNothing) {
    std::vector<std::string> env = environment(false);
    env.push_back("TERMINFO_DIRS=" + std::string(300, ':'));
    PtyRun run({80, 25}, PtyRun::program({"--show", "InfoMenuScreen", "--mute"}, env));
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().altScreen() && run.screen().contains("INFORMATION MENU"); }))
        << run.screen().text();
    run.type("k");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 0) << run.transcript().substr(run.transcript().size() > 2000 ? run.transcript().size() - 2000 : 0);
    expectTerminalGivenBack(run);
}

}  // namespace
}  // namespace vyn::test
