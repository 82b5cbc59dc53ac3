// Through the real program: the viewer hand-off's keys and its child program, the pages'
// keys, and the menu wait dropping keys typed while the menu comes back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "ShowOutputs.h"
#include "TourScript.h"

namespace vyn::test {
namespace {

const std::string kToTheMenu = "wait 1 key Enter waitfor \"* VYN INFORMATION MENU *\" wait 4 ";
const std::string kPanel1 = "the demo, press the Esc key from the VYN PanelSight Menu.";
const std::string kPanel2 = "to return to the VYN Research Demo, press the Esc key";

bool sameScreen(const ScreenDump& a, const ScreenDump& b) { return a.rows == b.rows && a.attributes == b.attributes; }

// A stand-in for the viewer program, on the PATH of the runs made while it lives, named as the
// outside viewer.
class StandInViewer {
public:
    StandInViewer() {
        const std::string program = bin_.file("PNLS.EXE");
        std::ofstream(program) << "#!/bin/sh\necho \"started with $*\" >> \"$VYN_VIEWER_LOG\"\n";
        ::chmod(program.c_str(), 0755);
        const char* old = std::getenv("PATH");
        saved_ = old ? old : "";
        ::setenv("PATH", (bin_.path + ":" + saved_).c_str(), 1);
    }
    ~StandInViewer() { ::setenv("PATH", saved_.c_str(), 1); }
    ShowResult run(const std::string& script) {
        return runShow(script, "", {"VYN_VIEWER_LOG=" + bin_.file("log")}, {"--viewer", "PNLS.EXE /"});
    }
    std::string log() const { return readFile(bin_.file("log")); }

private:
    TempFolder bin_;
    std::string saved_;
};

struct ViewerCase {
    const char* what;
    std::string keys;      // after choosing item 3
    bool viewerRuns;
};

TEST(ViewerHandOff, EscAtEitherPanelReturnsAtOnceAnyOtherKeyGoesOn) {
    const ViewerCase cases[] = {
        {"Esc at panel 1", "waitfor \"" + kPanel1 + "\" wait 0.5 key Esc", false},
        {"Esc at panel 2", "waitfor \"" + kPanel1 + "\" wait 0.5 key Enter waitfor \"" + kPanel2 + "\" wait 0.5 key Esc", false},
        // Q and the space bar mean nothing special here; a function key is not Esc.
        {"Q, then Space", "waitfor \"" + kPanel1 + "\" wait 0.5 key Q waitfor \"" + kPanel2 + "\" wait 0.5 key Space", true},
        {"F1, then Up", "waitfor \"" + kPanel1 + "\" wait 0.5 key F1 waitfor \"" + kPanel2 + "\" wait 0.5 key Up", true},
        // Typed while the viewer's menu scrolls in: not dropped, so panel 1 ends at once.
        {"Esc typed ahead", "key Esc", false},
    };
    for (const ViewerCase& c : cases) {
        SCOPED_TRACE(c.what);
        StandInViewer viewer;
        const ShowResult r = viewer.run(kToTheMenu + "dump menu key 3 " + c.keys + " wait 4 dump back");
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        ASSERT_EQ(r.dumps.count("back"), 1u);
        EXPECT_TRUE(sameScreen(r.dumps.at("back"), r.dumps.at("menu")));
        EXPECT_EQ(viewer.log(), c.viewerRuns ? "started with /\n" : "");
    }
}

TEST(ViewerHandOff, AnOutsideViewerThatDoesNotExistLeavesTheShellsComplaintAndTheMenuReturns) {
    const ShowResult r = runShow(kToTheMenu + "dump menu key 3 waitfor \"" + kPanel1 + "\" wait 0.5 key Enter waitfor \"" + kPanel2 +
                                     "\" wait 0.5 key Enter waitfor \"not found\" dump complaint wait 4 dump back",
                                 "", {}, {"--viewer", "PNLS.EXE /"});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    ASSERT_EQ(r.dumps.count("complaint"), 1u);
    EXPECT_TRUE(r.dumps.at("complaint").contains("PNLS.EXE"));
    EXPECT_TRUE(sameScreen(r.dumps.at("back"), r.dumps.at("menu")));
}

TEST(Pages, EndOnlyOnAKeyPressedOnceTheyAreCompleteAndLookTheSameEveryVisit) {
    const ShowResult r = runShow(kToTheMenu + "dump menu key 4 wait 0.1 key x wait 4 dump about "
                                 "key Q wait 4 dump back1 key 5 wait 4 dump price1 key F1 wait 4 key 5 wait 4 dump price2 "
                                 "key Space wait 4 dump back2 key 4 wait 4 dump about2 key Esc wait 4 dump back3");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const auto& d = r.dumps;
    ASSERT_EQ(d.size(), 8u);
    // The x came while the page swept in: dropped, the page still waits.
    EXPECT_TRUE(d.at("about").contains("ABOUT VYN RESEARCH INC."));
    EXPECT_TRUE(sameScreen(d.at("about"), d.at("about2")));
    EXPECT_TRUE(d.at("price1").contains("WHAT DOES THIS ALL COST?"));
    EXPECT_TRUE(sameScreen(d.at("price1"), d.at("price2")));
    // Q, the space bar and Esc only end the page.
    for (const char* back : {"back1", "back2", "back3"}) EXPECT_TRUE(sameScreen(d.at(back), d.at("menu"))) << back;
}

TEST(Menu, KeysTypedWhileTheMenuComesBackAreDropped) {
    // The 5 comes during the page turn back to the menu: the menu wait flushes it.
    const ShowResult r = runShow(kToTheMenu + "dump menu key 4 waitfor \"ABOUT VYN RESEARCH INC.\" wait 4 key Enter wait 0.2 key 5 "
                                 "wait 4 dump after");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    EXPECT_TRUE(sameScreen(r.dumps.at("after"), r.dumps.at("menu")));
}

}  // namespace
}  // namespace vyn::test
