// The viewer as the show runs it: menu item 3 starts the built-in PNLS.EXE, Esc at its menu
// gives the screen back to the demo, which scrolls its menu in; the whole tour through the
// viewer in colour and in monochrome; and what the command line says about programs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "ReportLines.h"
#include "ViewerRun.h"

namespace vyn::test {
namespace {

bool sameScreen(const ScreenDump& a, const ScreenDump& b) { return a.rows == b.rows && a.attributes == b.attributes; }

// The whole show rather than the viewer alone.
ViewerRunSetUp theShow(std::vector<std::string> args = {}, std::vector<std::string> environment = {}) {
    ViewerRunSetUp setUp;
    setUp.args = std::move(args);
    setUp.environment = std::move(environment);
    return setUp;
}

TEST(ViewerInTheShow, EscAtTheViewersMenuGivesTheScreenBackAndTheDemoScrollsItsMenuIn) {
    const std::string toTheMenu = "wait 1 key Enter waitfor \"" + kDemoMenuText + "\" wait 4 dump menu ";
    const ViewerResult r = runViewer(toTheMenu + kIntoTheViewer.substr(kIntoTheViewer.find("key 3")) +
                                         "dump viewer key Esc wait 0.3 dump scrolling wait 4 dump back",
                                     theShow());
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const ScreenDump& viewer = r.dumps.at("viewer");
    EXPECT_TRUE(viewer.contains("* VYN PanelSight *"));
    EXPECT_TRUE(viewer.contains("A - View One Song Per Page Report"));
    // Mid-way the demo's menu has come down over part of the viewer's.
    const ScreenDump& scrolling = r.dumps.at("scrolling");
    EXPECT_FALSE(sameScreen(scrolling, viewer));
    EXPECT_FALSE(sameScreen(scrolling, r.dumps.at("menu")));
    EXPECT_TRUE(sameScreen(r.dumps.at("back"), r.dumps.at("menu")));
}

TEST(ViewerInTheShow, TheViewersToneEndsWithItAndTheDemoGoesOn) {
    // Esc right after the refusal's tone has begun: the viewer ends mid-tone.
    const ViewerResult r = runViewer(kIntoTheViewer + "key Alt-D key Esc wait 4 dump back", theShow());
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    EXPECT_TRUE(r.dumps.at("back").contains(kDemoMenuText));
    const auto refusal = std::find_if(r.tones.begin(), r.tones.end(), [](const ToneChange& t) { return std::abs(t.hz - pitHz(220)) < 0.01; });
    ASSERT_NE(refusal, r.tones.end());
    ASSERT_NE(refusal + 1, r.tones.end());
    EXPECT_EQ((refusal + 1)->hz, 0);
    // Well before its four ticks were up.
    EXPECT_LT((refusal + 1)->seconds - refusal->seconds, 0.05);
}

TEST(ViewerInTheShow, AProgramNamedPnlsOnThePathIsNotRunUnlessTheUserNamesIt) {
    TempFolder bin;
    const std::string standIn = bin.file("PNLS.EXE");
    std::ofstream(standIn) << "#!/bin/sh\necho \"started with $*\" >> \"" << bin.file("log") << "\"\n";
    ::chmod(standIn.c_str(), 0755);
    const char* path = std::getenv("PATH");
    const std::string onPath = "PATH=" + bin.path + ":" + (path ? path : "");
    const ViewerResult builtIn = runViewer(kIntoTheViewer + "dump viewer key Esc wait 4", theShow({}, {onPath}));
    ASSERT_EQ(builtIn.run.exitCode, 0) << builtIn.run.err;
    EXPECT_TRUE(builtIn.dumps.at("viewer").contains(kViewerMenuText));
    EXPECT_EQ(readFile(bin.file("log")), "");
}

// The tour: the show's every menu item, and in the viewer a report of each kind with its
// keys, Esc back to the demo, the closing.
const std::string kTourThroughTheViewer =
    "wait 1 key Enter waitfor \"" + kDemoMenuText + "\" wait 4 dump menu key 1 "
    "waitfor \"" + kDemoMenuText + "\" wait 4 key 2 "
    "waitfor \"" + kDemoMenuText + "\" wait 4 key 3 "
    "waitfor \"the demo, press the Esc key from the VYN PanelSight Menu.\" wait 0.5 key Enter "
    "waitfor \"to return to the VYN Research Demo, press the Esc key\" wait 0.5 key Enter "
    "waitfor \"" + kViewerMenuText + "\" dump viewerMenu "
    "key a wait 1 key PgDn wait 1 dump songPage key Esc "
    "key b wait 1 dump vyn key Tab key Tab key Tab key Tab key Tab wait 1 dump artist key F2 type \"moon\" key Enter wait 1 dump found key F4 wait 1 dump printed key Esc "
    "key Home key Down key Down key Enter wait 1 dump twoCells key Esc "
    "key h wait 1 dump category key End wait 1 dump categoryEnd key Esc "
    "key l wait 1 dump weekly key Esc key Alt-D wait 1 dump refused key Esc "
    "waitfor \"" + kDemoMenuText + "\" wait 4 dump back key 4 "
    "waitfor \"ABOUT VYN RESEARCH INC.\" wait 4 key Enter "
    "waitfor \"" + kDemoMenuText + "\" wait 4 key 5 "
    "waitfor \"WHAT DOES THIS ALL COST?\" wait 4 key Enter "
    "waitfor \"" + kDemoMenuText + "\" wait 4 key Q "
    "waitfor \"Press any key to see the demo again\" wait 0.2 dump closing key Esc";

struct TourMode {
    const char* adapter;
    std::uint8_t bar, safe, borderline, poor;
    bool mono;  // the found line blinks, or lies on blue
    const char* legend;
};

bool marksTheFoundLine(std::uint8_t attribute, bool mono) { return mono ? (attribute & 0x80) != 0 : (attribute & 0x70) == 0x10; }

TEST(ViewerInTheShow, TheFullTourThroughTheViewerInColourAndInMonochrome) {
    const TourMode modes[] = {
        {"vga", 0x70, 0x0A, 0x0F, 0x0C, false, "Green 70-100 Safe"},
        {"mda", 0x70, 0x0F, 0x07, 0x70, true, "+ 70-100 Safe"},
    };
    for (const TourMode& m : modes) {
        SCOPED_TRACE(m.adapter);
        const ViewerResult r = runViewer(kTourThroughTheViewer, theShow({"--adapter", m.adapter}));
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        ASSERT_EQ(r.dumps.size(), 14u);
        EXPECT_TRUE(r.dumps.at("closing").contains("Press any key to see the demo again"));
        EXPECT_TRUE(sameScreen(r.dumps.at("back"), r.dumps.at("menu")));

        EXPECT_TRUE(r.dumps.at("viewerMenu").contains("L - View Weekly Analysis Report"));
        EXPECT_NE(r.dumps.at("songPage").text(1).find("Page 2 of 46"), std::string::npos);
        EXPECT_NE(r.dumps.at("vyn").text(1).find("B - VYN Sort: All Demo's"), std::string::npos);
        EXPECT_NE(r.dumps.at("artist").text(1).find("B - Artist Sort: All Demo's"), std::string::npos);
        EXPECT_EQ(trimmed(r.dumps.at("printed").text(kStatusRow)), "Printed to PANEL001.PRN");
        EXPECT_NE(r.dumps.at("twoCells").text(1).find("C - VYN Sort: M25-34 & W25-34"), std::string::npos);
        EXPECT_NE(r.dumps.at("categoryEnd").text(1).find("Lines 36-53 of 53"), std::string::npos);
        EXPECT_TRUE(r.dumps.at("weekly").contains("KEEP 70+,BRN<25"));
        EXPECT_TRUE(r.dumps.at("refused").contains("This working model cannot delete the database files."));
        EXPECT_TRUE(r.files.count("PANEL001.PRN"));

        // The bands, the bars and the legend in the mode's attributes.
        for (const char* name : {"vyn", "artist", "twoCells", "category", "weekly"}) {
            SCOPED_TRACE(name);
            const ScreenDump& d = r.dumps.at(name);
            EXPECT_TRUE(d.allAttributes(1, 1, 1, 80, m.bar));
            EXPECT_TRUE(d.allAttributes(25, 1, 25, 80, m.bar));
            EXPECT_NE(d.text(kLegendRow).find(m.legend), std::string::npos);
            for (int row = kFirstLineRow; row <= kLastLineRow; ++row) {
                const std::uint8_t a = d.attribute(row, 1);
                if (isSongLine({d.text(row), a, true}) && !marksTheFoundLine(a, m.mono)) {
                    EXPECT_TRUE(a == m.safe || a == m.borderline || a == m.poor) << d.text(row);
                }
            }
        }
        const ScreenDump& found = r.dumps.at("found");
        int marked = 0;
        for (int row = kFirstLineRow; row <= kLastLineRow; ++row)
            if (marksTheFoundLine(found.attribute(row, 1), m.mono)) ++marked;
        EXPECT_EQ(marked, 1);
    }
}

TEST(ViewerCommandLine, ProgramNamesOnlyProgramsOfThePcAndTakesTheTailAsItsOwn) {
    const RunResult unknown = runVyndemo({"--headless", "--program", "COMMAND.COM"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("no program named 'COMMAND.COM'"), std::string::npos) << unknown.err;
    const RunResult both = runVyndemo({"--headless", "--program", "PNLS.EXE", "--show", "LogoScreen"});
    EXPECT_EQ(both.exitCode, 2);
    // The tail forces monochrome on a colour adapter, or colour on a monochrome one.
    for (const auto& [adapter, tail, safe] : {std::tuple{"vga", "/M", 0x0F}, std::tuple{"mda", "/C", 0x0A}}) {
        ViewerRunSetUp setUp;
        setUp.args = {"--adapter", adapter, "--program", "pnls", tail};
        const ViewerResult r = runViewer("wait 1 key b wait 1 dump b key Esc key Esc", setUp);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        EXPECT_EQ(r.dumps.at("b").attribute(kFirstLineRow, 1), safe) << adapter;
    }
}

}  // namespace
}  // namespace vyn::test
