// The viewer's tools through the real program: searching for a title or performer, printing a
// report into a new numbered file, and the delete that the working model refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ReportLines.h"
#include "ViewerRun.h"
#include "script/ShowOutputs.h"

namespace vyn::test {
namespace {

std::string statusOf(const ScreenDump& d) { return trimmed(d.text(kStatusRow)); }

// The rows of the window whose background is blue: the line a search found.
std::vector<std::string> markedRows(const ScreenDump& d) {
    std::vector<std::string> rows;
    for (int row = kFirstLineRow; row <= kLastLineRow; ++row)
        if ((d.attribute(row, 1) & 0x70) == 0x10) rows.push_back(d.text(row));
    return rows;
}

struct SearchCase {
    const char* letter;
    const char* keys;    // after opening the report
    const char* status;  // the status line afterwards
    const char* marked;  // text in the one marked line, or "" when none is marked
};

TEST(ViewerSearch, FindsATitleOrPerformerGoesToTheNextAndSaysWhenThereIsNone) {
    // Nora Quill has three songs; in VYN order: Copper Penny Eyes, Golden Gate Girl, Lighthouse Lover.
    const SearchCase cases[] = {
        {"b", "key F2 type \"nora\" key Enter", "Found: Copper Penny Eyes - Nora Quill", "Copper Penny Eyes"},
        {"b", "key S type \"NORA\" key Enter key F3", "Found: Golden Gate Girl - Nora Quill", "Golden Gate Girl"},
        {"b", "key F2 type \"nora\" key Enter key F3 key n", "Found: Lighthouse Lover - Nora Quill", "Lighthouse Lover"},
        // Past the last match the search starts again at the top.
        {"b", "key F2 type \"nora\" key Enter key F3 key F3 key F3", "Found: Copper Penny Eyes - Nora Quill", "Copper Penny Eyes"},
        {"b", "key F2 type \"canyon\" key Enter", "Found: Thunder Canyon - Dusty Rhodes", "Thunder Canyon"},
        {"b", "key F2 type \"zzz\" key Enter", "\"zzz\" not found", ""},
        {"b", "key F2 type \"nora\" key Enter key F2 type \"zzz\" key Enter key F3", "\"zzz\" not found", ""},
        {"b", "key F3", "Nothing to find yet: press F2 to search", ""},
        {"b", "key F2 type \"norx\" key Backspace type \"a q\" key Enter", "Found: Copper Penny Eyes - Nora Quill", "Copper Penny Eyes"},
        // Esc gives up the typing.
        {"b", "key F2 type \"nora\" key Esc", "ANYTOWN-SEPTEMBER 1990:  64 titles and 55 respondents tested.", ""},
        {"g", "key F2 type \"lantern\" key Enter key F3", "Found: Midnight Mailman - Tin Lantern", "Midnight Mailman"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + ": " + c.keys);
        const ViewerResult r = runViewer("wait 1 key " + std::string(c.letter) + " wait 1 " + c.keys + " wait 1 dump shown key Esc key Esc");
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        const ScreenDump& d = r.dumps.at("shown");
        EXPECT_EQ(statusOf(d).rfind(c.status, 0), 0u) << statusOf(d);
        const auto marked = markedRows(d);
        if (*c.marked) {
            ASSERT_EQ(marked.size(), 1u);
            EXPECT_NE(marked[0].find(c.marked), std::string::npos) << marked[0];
        } else {
            EXPECT_TRUE(marked.empty());
        }
    }
}

TEST(ViewerSearch, OnTheOneSongPagesASearchTurnsToTheSongsPage) {
    const ViewerResult r = runViewer("wait 1 key a wait 1 key F2 type \"thunder\" key Enter wait 1 dump found key Esc key Esc");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const ScreenDump& d = r.dumps.at("found");
    EXPECT_TRUE(d.contains("Title:      Thunder Canyon"));
    EXPECT_NE(d.text(1).find("Page 32 of 64"), std::string::npos) << d.text(1);
}

TEST(ViewerPrint, WritesTheReportIntoTheFirstFreeNumberedFileAndNamesItOnTheStatusLine) {
    const struct {
        std::map<std::string, std::string> existing;
        int prints;
        std::vector<std::string> written;  // the new files, in order
    } cases[] = {
        {{}, 1, {"PANEL001.PRN"}},
        {{}, 2, {"PANEL001.PRN", "PANEL002.PRN"}},
        {{{"PANEL001.PRN", "kept"}}, 1, {"PANEL002.PRN"}},
        {{{"PANEL001.PRN", "kept"}, {"PANEL003.PRN", "kept too"}}, 2, {"PANEL002.PRN", "PANEL004.PRN"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written.back());
        ViewerRunSetUp setUp;
        setUp.files = c.existing;
        std::string script = "wait 1 key b wait 1 ";
        for (int i = 1; i <= c.prints; ++i) script += "key F4 wait 1 dump printed" + std::to_string(i) + " ";
        const ViewerResult r = runViewer(script + "key Esc key Esc", setUp);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        EXPECT_EQ(r.files.size(), c.existing.size() + c.written.size());
        for (const auto& [name, content] : c.existing) EXPECT_EQ(r.files.at(name), content);
        for (std::size_t i = 0; i < c.written.size(); ++i) {
            EXPECT_EQ(statusOf(r.dumps.at("printed" + std::to_string(i + 1))), "Printed to " + c.written[i]);
            ASSERT_TRUE(r.files.count(c.written[i]));
            EXPECT_EQ(r.files.at(c.written[i]), r.files.at(c.written[0]));
        }
    }
}

TEST(ViewerPrint, ALinkOfAPrintFilesNameIsNeitherFollowedNorReplaced) {
    TempFolder elsewhere;
    const std::string target = elsewhere.file("precious");
    std::ofstream(target) << "precious";
    ViewerRunSetUp setUp;
    setUp.links = {{"PANEL001.PRN", target}, {"PANEL002.PRN", elsewhere.file("not-there-yet")}};
    const ViewerResult r = runViewer("wait 1 key b wait 1 key F4 wait 1 dump printed key Esc key Esc", setUp);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    EXPECT_EQ(statusOf(r.dumps.at("printed")), "Printed to PANEL003.PRN");
    EXPECT_EQ(readFile(target), "precious");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.file("not-there-yet")));
    // The links are still there; the report went into the one new file.
    EXPECT_EQ(r.files.size(), 1u);
    EXPECT_TRUE(r.files.count("PANEL003.PRN"));
}

TEST(ViewerPrint, ThePrintedReportHoldsItsTitleHeadingsEveryLineAndTheBands) {
    const ViewerResult r = runViewer("wait 1 key c wait 1 " + dumpPages("p", 4) + "key F4 wait 1 key Esc key a wait 1 key p wait 1 key Esc key Esc");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const std::string text = r.files.at("PANEL001.PRN");
    EXPECT_EQ(text.rfind("VYN PanelSight - VYN Sort: M25-34 & W25-34\r\n", 0), 0u);
    EXPECT_NE(text.find("ANYTOWN-SEPTEMBER 1990:  64 titles and 55 respondents tested.\r\n"), std::string::npos);
    EXPECT_NE(text.find("Rk Title              Performer      FAM FAV DIS BRN VYN FAM FAV DIS BRN VYN VYN\r\n"), std::string::npos);
    for (const ShownLine& line : reportLines(r.dumps, "p", 4)) EXPECT_NE(text.find(trimmed(line.text) + "\r\n"), std::string::npos) << line.text;
    EXPECT_NE(text.find("VYN score: 70-100 Safe Zone, 55-69 borderline, 0-54 poor\r\n"), std::string::npos);
    // Plain text: no screen rules, no stray line ends.
    EXPECT_EQ(text.find('\xCD'), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
    // The one-song pages print every song.
    const std::string pages = r.files.at("PANEL002.PRN");
    int songs = 0;
    for (std::size_t at = pages.find("  Title:      "); at != std::string::npos; at = pages.find("  Title:      ", at + 1)) ++songs;
    EXPECT_EQ(songs, 64);
}

TEST(ViewerDelete, IsRefusedAtTheMenuAndInAReportWithTheModelsMessageAndALowTone) {
    ViewerRunSetUp setUp;
    setUp.files = {{"PANEL001.PRN", "an earlier report"}};
    const ViewerResult r = runViewer("wait 1 key Alt-D wait 1 dump menu key b wait 1 key Alt-D wait 1 dump report key Esc key Esc", setUp);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const std::string message = "This working model cannot delete the database files.";
    EXPECT_EQ(trimmed(r.dumps.at("menu").text(24)), message);
    EXPECT_EQ(statusOf(r.dumps.at("report")), message);
    int refusals = 0;
    for (const ToneChange& t : r.tones) refusals += std::abs(t.hz - pitHz(220)) < 0.01;
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(r.files, setUp.files);
}

TEST(Viewer, TwoRunsOfTheSameScriptAreByteIdentical) {
    const std::string script = "wait 1 key c key Tab key End key F2 type \"moon\" key Enter key F4 wait 1 dump a key Esc key Alt-D wait 1 dump b key Esc";
    const ViewerResult one = runViewer(script), two = runViewer(script);
    ASSERT_EQ(one.run.exitCode, 0) << one.run.err;
    EXPECT_EQ(one.files, two.files);
    for (const char* name : {"a", "b"}) {
        EXPECT_EQ(one.dumps.at(name).rows, two.dumps.at(name).rows);
        EXPECT_EQ(one.dumps.at(name).attributes, two.dumps.at(name).attributes);
    }
    ASSERT_EQ(one.tones.size(), two.tones.size());
    for (std::size_t i = 0; i < one.tones.size(); ++i) EXPECT_EQ(one.tones[i].seconds, two.tones[i].seconds);
}

}  // namespace
}  // namespace vyn::test
