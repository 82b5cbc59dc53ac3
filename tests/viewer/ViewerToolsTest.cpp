// The viewer's tools through the real program: searching for a title or performer, printing a
// report into a new numbered file, and the delete that the working model refuses.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(ViewerSearch, FindsATitleOrPerformerCountsTheMatchesAndSaysWhenItWraps) {
    // Nora Quill has three songs; in VYN order: Penny Eyes, Golden Gate Girl, Lighthouse Lover.
    const SearchCase cases[] = {
        {"b", "key F2 type \"nora\" key Enter", "Found 1 of 3: Penny Eyes - Nora Quill", "Penny Eyes"},
        {"b", "key S type \"NORA\" key Enter key F3", "Found 2 of 3: Golden Gate Girl - Nora Quill", "Golden Gate Girl"},
        {"b", "key F2 type \"nora\" key Enter key F3 key n", "Found 3 of 3: Lighthouse Lover - Nora Quill", "Lighthouse Lover"},
        // Past the last match the search starts again at the top, and says so.
        {"b", "key F2 type \"nora\" key Enter key F3 key F3 key F3", "Found 1 of 3, from the top again: Penny Eyes", "Penny Eyes"},
        {"b", "key F2 type \"canyon\" key Enter", "Found 1 of 1: Thunder Canyon - Dusty Rhodes", "Thunder Canyon"},
        {"b", "key F2 type \"zzz\" key Enter", "\"zzz\" not found", ""},
        {"b", "key F2 type \"nora\" key Enter key F2 type \"zzz\" key Enter key F3", "\"zzz\" not found", ""},
        {"b", "key F3", "Nothing to find yet: press F2 to search", ""},
        {"b", "key F2 type \"norx\" key Backspace type \"a q\" key Enter", "Found 1 of 3: Penny Eyes - Nora Quill", "Penny Eyes"},
        // Esc gives up the typing.
        {"b", "key F2 type \"nora\" key Esc", "ANYTOWN-SEPTEMBER 1990:  46 titles and 55 respondents tested.", ""},
        {"g", "key F2 type \"lantern\" key Enter key F3", "Found 2 of 2: Midnight Mailman - Tin Lantern", "Midnight Mailman"},
        // The letters of code page 437 are typed, and found whatever their case.
        {"b", "key F2 type \"SEÑOR\" key Enter", "Found 1 of 1: Se\xA4orita Sundown - Los Mu\xA4" "ecos", "Se\xA4orita Sundown"},
        {"c", "key F2 type \"café\" key Enter", "Found 1 of 1: Caf\x82 Au Lait - Ren\x82" "e Dubois", "Caf\x82 Au Lait"},
        {"c", "key F2 type \"CAFÉ\" key Enter", "Found 1 of 1: Caf\x82 Au Lait", "Caf\x82 Au Lait"},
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

TEST(ViewerSearch, StaysWhenTheUserSwitchesReport) {
    const ViewerResult r = runViewer("wait 1 key b wait 1 key F2 type \"nora\" key Enter key Esc key l wait 1 dump opened key F3 wait 1 dump found "
                                     "key Esc key a wait 1 key F3 wait 1 dump page key Esc key Esc");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    EXPECT_EQ(statusOf(r.dumps.at("opened")), "F3 finds \"nora\" here: 3 matches");
    // The weekly report goes by category: Nora Quill's first is the best of her gold songs.
    EXPECT_EQ(statusOf(r.dumps.at("found")).rfind("Found 1 of 3: Penny Eyes - Nora Quill", 0), 0u) << statusOf(r.dumps.at("found"));
    // On the one-song pages the search turns to the song's page.
    const ScreenDump& page = r.dumps.at("page");
    EXPECT_TRUE(page.contains("Title:      Lighthouse Lover"));
    EXPECT_NE(page.text(1).find("Page 35 of 46"), std::string::npos) << page.text(1);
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

std::vector<std::string> pagesOf(const std::string& text) {
    std::vector<std::string> pages;
    for (std::size_t at = 0;;) {
        const std::size_t ff = text.find('\f', at);
        pages.push_back(text.substr(at, ff == std::string::npos ? ff : ff - at));
        if (ff == std::string::npos) return pages;
        at = ff + 1;
    }
}

TEST(ViewerPrint, PrintsPagesWithTheirHeaderAFormFeedBetweenThemAndEachSongsZoneAsAWord) {
    const ViewerResult r = runViewer("wait 1 key c wait 1 " + dumpPages("p", 3) + "key F4 wait 1 key Esc key a wait 1 key p wait 1 key Esc key Esc");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const std::string text = r.files.at("PANEL001.PRN");
    const auto pages = pagesOf(text);
    ASSERT_EQ(pages.size(), 1u);  // 46 songs fit one page
    EXPECT_EQ(text.rfind("VYN PanelSight - ANYTOWN - C - VYN Sort: M25-34 & W25-34", 0), 0u);
    EXPECT_NE(text.find("Page 1 of 1\r\nDate of test: 14 September 1990"), std::string::npos);
    EXPECT_NE(text.find(std::string(kPairHeading) + "\r\n"), std::string::npos);
    // Each song's line as the screen shows it, with the zones' marks and the zone as a word.
    for (const ShownLine& line : reportLines(r.dumps, "p", 3)) {
        const int score = numberAt(line, pair::kBoth);
        const char* word = score >= 70 ? "Safe" : score >= 55 ? "Borderline" : "Poor";
        const std::string start = line.text.substr(0, pair::kFirstVyn.to);
        const auto at = text.find(start);
        ASSERT_NE(at, std::string::npos) << line.text;
        const std::string printed = text.substr(at, text.find("\r\n", at) - at);
        EXPECT_EQ(printed.substr(printed.rfind(' ') + 1), word) << printed;
        EXPECT_EQ(printed[pair::kBothMark - 1], score >= 70 ? '+' : score >= 55 ? ' ' : '-') << printed;
    }
    EXPECT_NE(text.find("VYN score 70-100 Safe (+), 55-69 Borderline, 0-54 Poor (-)"), std::string::npos);
    // Plain text: no screen rules, no stray line ends.
    EXPECT_EQ(text.find('\xCD'), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
    // The one-song pages print a song a page, each with its header and number.
    const auto songPages = pagesOf(r.files.at("PANEL002.PRN"));
    ASSERT_EQ(songPages.size(), static_cast<std::size_t>(kSampleSongs));
    for (std::size_t i = 0; i < songPages.size(); ++i) {
        EXPECT_EQ(songPages[i].rfind("VYN PanelSight - ANYTOWN - A - One Song Per Page Report", 0), 0u) << i;
        EXPECT_NE(songPages[i].find("Page " + std::to_string(i + 1) + " of 46\r\n"), std::string::npos) << i;
        EXPECT_NE(songPages[i].find("Song " + std::to_string(i + 1) + " of 46"), std::string::npos) << i;
    }
}

TEST(ViewerPrint, FindsTheNextFreeNameAtOnceAndSaysPrintingWhileItWrites) {
    // 999 earlier prints: the answer comes at once. With the first 998 taken, the last is found
    // as fast, and "Printing..." stands while the write runs (a write of 90 ms and more).
    const struct {
        int existing;
        const char* during;  // the status line 0.05 s after F4
        const char* after;
    } cases[] = {
        {999, "Cannot print: PANEL001.PRN to PANEL999.PRN are all taken", "Cannot print: PANEL001.PRN to PANEL999.PRN are all taken"},
        {998, "Printing PANEL999.PRN...", "Printed to PANEL999.PRN"},
        {0, "Printing PANEL001.PRN...", "Printed to PANEL001.PRN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.existing);
        ViewerRunSetUp setUp;
        for (int n = 1; n <= c.existing; ++n) {
            char name[24];
            std::snprintf(name, sizeof name, "PANEL%03d.PRN", n);
            setUp.files[name] = "earlier";
        }
        const ViewerResult r = runViewer("wait 1 key b wait 1 key F4 wait 0.05 dump during wait 1 dump after key Esc key Esc", setUp);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        EXPECT_EQ(statusOf(r.dumps.at("during")), c.during);
        EXPECT_EQ(statusOf(r.dumps.at("after")), c.after);
        EXPECT_EQ(r.files.size(), static_cast<std::size_t>(std::min(c.existing + 1, 999)));
    }
}

// A CSV field list of one line, quotes undone.
std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted && ch == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += line[++i];
        else if (ch == '"') quoted = !quoted;
        else if (ch == ',' && !quoted) fields.emplace_back();
        else fields.back() += ch;
    }
    return fields;
}

std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        rows.push_back(csvFields(text.substr(at, end - at)));
        at = end + 2;
    }
    return rows;
}

TEST(ViewerExport, F5WritesTheReportAsCsvWithTheSameNumbersAsTheScreen) {
    ViewerRunSetUp setUp;
    setUp.files = {{"PANEL001.CSV", "an earlier export"}};
    const ViewerResult r = runViewer("wait 1 key b wait 1 " + dumpPages("b", 3) + "key F5 wait 1 dump b-done key Esc key c wait 1 " +
                                         dumpPages("c", 3) + "key X wait 1 key Esc key Esc",
                                     setUp);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    EXPECT_EQ(statusOf(r.dumps.at("b-done")), "Exported to PANEL002.CSV");
    EXPECT_EQ(r.files.at("PANEL001.CSV"), "an earlier export");
    const struct {
        const char* prefix;
        const char* file;
        bool single;
    } cases[] = {{"b", "PANEL002.CSV", true}, {"c", "PANEL003.CSV", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto rows = csvRows(r.files.at(c.file));
        const auto lines = reportLines(r.dumps, c.prefix, 3);
        ASSERT_EQ(rows.size(), lines.size() + 1);
        const auto& header = rows[0];
        const auto column = [&](const std::string& name) {
            return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
        };
        const std::string group = c.single ? "All Demo's" : "Both";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& row = rows[i + 1];
            ASSERT_EQ(row.size(), header.size());
            EXPECT_EQ(std::stoi(row[column("Rank")]), numberAt(lines[i], 1, 2));
            EXPECT_EQ(row[column("Title")].substr(0, 16), trimmed(textAt(lines[i], c.single ? single::kTitle : pair::kTitle)).substr(0, 16));
            EXPECT_EQ(std::stoi(row[column(group + " VYN")]), numberAt(lines[i], c.single ? single::kVyn : pair::kBoth));
            if (c.single) {
                EXPECT_EQ(std::stoi(row[column(group + " Familiar %")]), numberAt(lines[i], single::kFam));
                EXPECT_EQ(std::stoi(row[column(group + " Burn %")]), numberAt(lines[i], single::kBrn));
                EXPECT_EQ(row[column(group + " Respondents")], "55");
            } else {
                EXPECT_EQ(std::stoi(row[column("M25-34 VYN")]), numberAt(lines[i], pair::kFirstVyn));
                EXPECT_EQ(std::stoi(row[column("W25-34 VYN")]), numberAt(lines[i], pair::kSecondVyn));
            }
            const char flag = lines[i].text[kFlagColumn - 1];
            EXPECT_EQ(row[column("Polarises")], flag == 'P' || flag == '*' ? "yes" : "no");
            EXPECT_EQ(row[column("Cells split")], flag == 'S' || flag == '*' ? "yes" : "no");
        }
    }
}

struct SavedCase {
    const char* name;
    std::string content;
    const char* status;  // after Enter on it
};

TEST(ViewerSavedReports, ShowsAPrintedReportAndRefusesWhatIsNoReportInOneLine) {
    const SavedCase cases[] = {
        {"binary", std::string("VYN PanelSight\0\x01\x02", 17), "PANEL001.PRN is not a text file: not a printed report"},
        {"not ours", "Quarterly sales\r\n", "PANEL001.PRN was not printed by VYN PanelSight"},
        {"huge", "VYN PanelSight" + std::string(300 * 1024, 'x'), "PANEL001.PRN cannot be read: not a plain file of at most 256 KiB"},
    };
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerRunSetUp setUp;
        setUp.files = {{"PANEL001.PRN", c.content}, {"NOTES.TXT", "not listed"}};
        const ViewerResult r = runViewer("wait 1 key m wait 1 dump list key Enter wait 1 dump refused key Esc key Esc", setUp);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        EXPECT_EQ(statusOf(r.dumps.at("refused")), c.status);
        EXPECT_NE(r.dumps.at("refused").text(1).find("M - Saved Reports"), std::string::npos);
        EXPECT_FALSE(r.dumps.at("list").contains("NOTES.TXT"));
    }
    // A report printed in this run is listed, opens, scrolls and is searched as the reports are.
    const ViewerResult r = runViewer("wait 1 key b wait 1 key F4 wait 1 dump printed key Esc key m wait 1 dump list key Enter wait 1 dump shown "
                                     "key F2 type \"canyon\" key Enter wait 1 dump found key End wait 1 dump end key Esc key Esc key Esc");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    EXPECT_TRUE(r.dumps.at("list").contains("PANEL001.PRN   ANYTOWN - B - VYN Sort: All Demo's"));
    const ScreenDump& shown = r.dumps.at("shown");
    EXPECT_NE(shown.text(1).find("Saved PANEL001.PRN"), std::string::npos) << shown.text(1);
    EXPECT_TRUE(shown.contains("Date of test: 14 September 1990"));
    // The zone words of the print become colours again (its marks stay); the screen's first
    // song line is the print's.
    const ScreenDump& printed = r.dumps.at("printed");
    const int firstSong = 11;  // after the print's header, headings, rule
    EXPECT_EQ(shown.text(firstSong, 1, single::kVyn.to), printed.text(kFirstLineRow, 1, single::kVyn.to));
    EXPECT_EQ(shown.text(firstSong, single::kMark, single::kMark), "+");
    EXPECT_EQ(shown.attribute(firstSong, 1), printed.attribute(kFirstLineRow, 1));
    EXPECT_EQ(statusOf(r.dumps.at("found")).rfind("Found 1 of 1: \"canyon\"", 0), 0u) << statusOf(r.dumps.at("found"));
    EXPECT_TRUE(r.dumps.at("end").contains("VYN score 70-100 Safe (+)"));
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
