// A user's own music test, named in the viewer's tail: the plain format or a spreadsheet's CSV
// is read and shown as the sample is; a file that is not a test gets one line naming the row and
// the column, and nothing else happens. The flags and the weekly rules on fixtures made for them.
#include <gtest/gtest.h>

#include <fstream>

#include "Fixtures.h"
#include "ReportLines.h"
#include "ViewerRun.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

// The file goes into the run's files under the same name that the program's tail gives, so the
// viewer finds it by that name alone.
ViewerRunSetUp withFile(const std::string& name, const std::string& content) {
    ViewerRunSetUp setUp;
    setUp.args = {"--program", "PNLS.EXE " + name};
    setUp.files = {{name, content}};
    return setUp;
}

struct GoodFile {
    const char* name;
    std::string content;
    const char* summary;    // the foot of the menu
    const char* firstSong;  // the title of song 1, on its page
};

TEST(ViewerOwnTest, ReadsATestInThePlainFormatOrAsCsv) {
    // The cases also fix how the summary is made. The test's own name is used where there is one,
    // else the file's name without its extension, and month and year appear only if the file gives
    // a date. The quoted "Song, B" is one title despite its comma, so MY.CSV has two. Accented
    // letters arrive as UTF-8 and are shown in the PC's character set, where é is 0x82.
    const GoodFile cases[] = {
        {"FLAGS.TXT", flagsFixture(), "FLAGS-OCTOBER 1990:  4 titles and 16 respondents tested.", "Even Song"},
        {"MY.CSV", "Cell,Song A,\"Song, B\"\r\nPerformer,X,Y\r\nCategory,GOLD,current\r\nM25-34,5,4B\r\nF35-49,,3\r\n",
         "MY:  2 titles and 2 respondents tested.", "Song A"},
        // As a spreadsheet saves it: UTF-8 with its mark, semicolons, a date and a name.
        {"week.csv", "\xEF\xBB\xBF" "Test;KXYZ\nDate;1991-03-08\nCell;Café Olé;Ünder\nW25-34;5;.\nM35-49;3;2B\n",
         "KXYZ-MARCH 1991:  2 titles and 2 respondents tested.", "Caf\x82 Ol\x82"},
    };
    for (const GoodFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Key a opens the song pages at song 1. The first Esc goes back to the menu and the second
        // ends the viewer, which the exit code of 0 confirms.
        const ViewerResult r = runViewer("wait 1 dump menu key a wait 1 dump song key Esc key Esc", withFile(c.name, c.content));
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        EXPECT_EQ(trimmed(r.dumps.at("menu").text(25)), c.summary);
        EXPECT_EQ(trimmed(r.dumps.at("song").text(kFirstLineRow + 1)), std::string("Title:      ") + c.firstSong);
    }
}

struct BadFile {
    const char* name;
    std::string content;
    const char* message;  // the one line, after "PNLS: "
};

TEST(ViewerOwnTest, AFileThatIsNoTestGetsOneLineNamingItsRowAndColumnAndNothingElse) {
    const std::string songs = "TEST \"T\"\nSONG 1 \"A\" \"B\" GOLD\n";
    // The case with a zero byte passes its length, 10, explicitly; built from the bare literal,
    // the string would end at that byte and the control character would never reach the reader.
    const BadFile cases[] = {
        {"A.TXT", songs + "WAVE 1 1990-09-07\nR 1 M25-34 7\n", "A.TXT line 4, column 12: answer \"7\" is not . or a rating 1-5 (B: burned)"},
        {"A.TXT", songs + "WAVE 1 1990-09-07\nR 1 M25-34 4 4\n", "A.TXT line 4, column 14: 2 answers for 1 songs"},
        {"A.TXT", songs + "WAVE 1 1990-09-07\nR 1 M25-34\n", "A.TXT line 4, column 11: 0 answers for 1 songs"},
        {"A.TXT", songs + "WAVE 1 1990-09-07\nR 1 X25-34 4\n", "A.TXT line 4, column 5: \"X25-34\" is not M25-34, W25-34, M35-49 or W35-49"},
        {"A.TXT", songs + "WAVE 1 1990-13-01\n", "A.TXT line 3, column 8: \"1990-13-01\" is not a date YYYY-MM-DD"},
        {"A.TXT", songs + "WAVE 1 1990-09-07\nR 1 M25-34 4\nR 1 W25-34 4\n", "A.TXT line 5, column 3: respondent 1 answered twice in this wave"},
        {"A.TXT", "SONG 2 \"A\" \"B\" GOLD\n", "A.TXT line 1, column 6: song 2 where song 1 comes next"},
        {"A.TXT", "SONG 1 \"A \"B\" GOLD\n", "A.TXT line 1, column 12: a blank must follow the closing quote"},
        {"A.TXT", "SONG 1 \"A\" \"B\" OLDIES\n", "A.TXT line 1, column 16: \"OLDIES\" is not CURRENT, RECURRENT, GOLD or POWER-GOLD"},
        {"A.TXT", "SONGS 1 \"A\" \"B\" GOLD\n", "A.TXT line 1, column 1: \"SONGS\" is not TEST, SONG, WAVE or R"},
        {"A.TXT", songs, "A.TXT line 2: no WAVE of answers in the test"},
        {"A.TXT", songs + "WAVE 1 1990-09-07\n", "A.TXT line 3: wave 1 has no answers"},
        {"A.TXT", std::string("TEST \"T\0\"\n", 10), "A.TXT line 1, column 8: control character 0x00: not a text file"},
        {"A.CSV", "Title,A\nM25-34,4\n", "A.CSV line 1, column 1: the songs' row is \"Cell\" and their titles"},
        {"A.CSV", "Cell,A,B\nM25-34,4,9\n", "A.CSV line 2, column 10: answer \"9\" is not . or a rating 1-5 (B: burned)"},
        {"A.CSV", "Cell,A,B\nCategory,GOLD,JAZZ\n", "A.CSV line 2, column 15: \"JAZZ\" is not CURRENT, RECURRENT, GOLD or POWER-GOLD"},
        {"A.CSV", "Cell,A\nM25-34,4,4,4\n", "A.CSV line 2, column 10: 3 fields for 1 songs"},
        {"A.CSV", "Cell,\"A\nM25-34,4\n", "A.CSV line 1, column 6: the quote is not closed on its line"},
        {"A.CSV", "Cell,A\n", "A.CSV line 1: no respondents' rows"},
    };
    // The program ends there: the screen it leaves is the run's last.
    const auto lastScreen = [](ViewerRunSetUp setUp) {
        // The viewer is gone before a script could dump a named screen, so the final screen is
        // sent to standard output and parsed from there. The set-up is taken by value, so the
        // caller's arguments stay as they were.
        setUp.args.insert(setUp.args.begin(), {"--dump", "-"});
        const ViewerResult r = runViewer("wait 1", setUp);
        EXPECT_EQ(r.run.exitCode, 1);
        return parseDump(r.run.out);
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.message);
        const ScreenDump d = lastScreen(withFile(c.name, c.content));
        // One message, wrapping at the edge of the screen if it must.
        EXPECT_EQ(trimmed(d.text(1) + d.text(2)), std::string("PNLS: ") + c.message);
        // Blank rows down to the foot show that no menu was drawn after the message.
        for (int row = 3; row <= 25; ++row) EXPECT_EQ(trimmed(d.text(row)), "") << row;
    }
    // No file is supplied for this name. The message has 61 characters and fits on row 1, so row 2
    // need not be joined to it.
    ViewerRunSetUp missing;
    missing.args = {"--program", "PNLS.EXE NOPE.TXT"};
    EXPECT_EQ(trimmed(lastScreen(missing).text(1)), "PNLS: cannot open NOPE.TXT: no plain file of at most 1024 KiB");
}

// A path outside the current folder, as a shell gives it, is read as named: never taken for a
// switch, and never quietly replaced by the sample.
TEST(ViewerOwnTest, APathTheUserNamesIsReadAsNamed) {
    TempFolder elsewhere;
    const std::string path = elsewhere.file("MY.CSV");
    {
        // The inner block closes the stream, so the content is on disk before the viewer opens the
        // file. Binary mode keeps the line ends as written.
        std::ofstream out(path, std::ios::binary);
        out << "Cell,Song A,Song B\nM25-34,5,4\nW35-49,.,3\n";
    }
    // The file names no test and gives no date, so the summary falls back on the bare file name,
    // without folder or extension.
    const std::string summary = "MY:  2 titles and 2 respondents tested.";
    // A path may itself begin with a slash, as the switches do. It is tried alone, after a switch
    // in either case, and with trailing blanks that must not become part of the name.
    for (const std::string& tail : {path, "/M " + path, "/c " + path + "  "}) {
        SCOPED_TRACE(tail);
        ViewerRunSetUp setUp;
        setUp.args = {"--program", "PNLS.EXE " + tail};
        const ViewerResult r = runViewer("wait 1 dump menu key Esc", setUp);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        EXPECT_EQ(trimmed(r.dumps.at("menu").text(25)), summary);
    }
    ViewerRunSetUp missing;
    missing.args = {"--program", "PNLS.EXE " + elsewhere.file("NOPE.CSV"), "--dump", "-"};
    const ViewerResult r = runViewer("wait 1", missing);
    EXPECT_EQ(r.run.exitCode, 1);
    const ScreenDump d = parseDump(r.run.out);
    // The folder's path is as long as the system makes it and may push the message past column 80,
    // so two rows are joined before comparing.
    EXPECT_EQ(trimmed(d.text(1) + d.text(2)), "PNLS: cannot open " + elsewhere.file("NOPE.CSV") + ": no plain file of at most 1024 KiB");
}

// Key of the report to open and the flag each title must carry there; a blank means no flag.
struct FlagCase {
    const char* letter;
    std::map<std::string, char> flags;  // by title
};

// Both Ways changes from * to P in report d. M35-49 gives it two 5s and two 1s, mean 3 and score
// 25 x (3 - 1) = 50, and W35-49 only 1s, score 0. Both are poor, below 55, so the split goes,
// while the 5s against 1s still polarise.
TEST(ViewerOwnTest, FlagsMarkTheSongsThatPolariseAndThoseWhoseCellsSplit) {
    // D's cells, M35-49 and W35-49, rate Young Men Only 3 and 2: poor in both, no split.
    const FlagCase cases[] = {
        {"b", {{"Even Song", ' '}, {"Love Or Hate", 'P'}, {"Young Men Only", 'S'}, {"Both Ways", '*'}}},
        {"c", {{"Even Song", ' '}, {"Love Or Hate", 'P'}, {"Young Men Only", 'S'}, {"Both Ways", '*'}}},
        {"d", {{"Even Song", ' '}, {"Love Or Hate", 'P'}, {"Young Men Only", ' '}, {"Both Ways", 'P'}}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.letter);
        const ViewerResult r = runViewer("wait 1 key " + std::string(c.letter) + " wait 1 dump p1 key Esc key Esc",
                                         withFile("FLAGS.TXT", flagsFixture()));
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        const auto lines = reportLines(r.dumps, "p", 1);
        ASSERT_EQ(lines.size(), 4u);
        // Report b has the one-score layout, c and d the pair layout, with the title in other
        // columns. The variable does not hide the namespace of the same name: a name before :: is
        // looked up among namespaces and types only.
        const bool single = std::string(c.letter) == "b";
        for (const ShownLine& l : lines) {
            const std::string title = trimmed(textAt(l, single ? single::kTitle : pair::kTitle));
            // Columns count from 1 and string positions from 0. A title the case does not list
            // makes at() throw, so an unexpected song fails the test instead of being passed over.
            EXPECT_EQ(l.text[kFlagColumn - 1], c.flags.at(title)) << l.text;
        }
    }
    // Down moves from song 1 to song 2, Love Or Hate. Over all cells 8 of its 16 respondents rate
    // it 5 and 8 rate it 1, hence 50% on either side.
    const ViewerResult pages = runViewer("wait 1 key a key Down wait 1 dump love key Esc key Esc", withFile("FLAGS.TXT", flagsFixture()));
    EXPECT_TRUE(pages.dumps.at("love").contains("Polarises: 50% favorite, 50% dislike"));
}

// Figures are kept as text, exactly as the report prints them: a rise has its plus sign and no
// change is a plain 0.
struct WeeklyCase {
    const char* title;
    const char* burn;         // this week, and its change
    const char* burnChange;
    const char* score;
    const char* scoreChange;
    const char* action;
};

TEST(ViewerOwnTest, TheWeeklyReportComparesTheWavesAndWaitsForACurrentFewKnow) {
    // Changes are taken between the rounded figures. Tired Hit burns 4 of 16, 25, after 2 of 16,
    // 12.5 shown as 13: +12. Middle Song has twelve 4s and four 2s, mean 3.5 and score 62.5, shown
    // as 63, after 75: -12. The first two songs both score 25 and differ only in familiarity: 6 of
    // 16 is 38%, below the 50 that makes a current WAIT.
    const WeeklyCase cases[] = {
        {"Fresh Current", "0", "0", "25", "0", "WAIT"},
        {"Known Current", "0", "0", "25", "0", "DROP"},
        {"Old Gold", "0", "0", "25", "0", "DROP"},
        {"Tired Hit", "25", "+12", "100", "0", "REST"},
        {"Fine Hit", "19", "0", "100", "0", "KEEP"},
        {"Middle Song", "0", "0", "63", "-12", "WATCH"},
    };
    const ViewerResult r = runViewer("wait 1 key l wait 1 dump p1 key Esc key Esc", withFile("WEEKLY.TXT", weeklyFixture()));
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const ScreenDump& d = r.dumps.at("p1");
    EXPECT_NE(d.text(2).find("WAIT current,FAM<50"), std::string::npos) << d.text(2);
    std::map<std::string, ShownLine> byTitle;
    // Lines that are not songs are left out. Two lines with one title would overwrite each other
    // in the map, so the size check below catches a repeated song as well as a lost one.
    for (const ShownLine& l : reportLines(r.dumps, "p", 1))
        if (isSongLine(l)) byTitle[trimmed(textAt(l, single::kTitle))] = l;
    ASSERT_EQ(byTitle.size(), std::size(cases));
    for (const WeeklyCase& c : cases) {
        SCOPED_TRACE(c.title);
        const ShownLine& l = byTitle.at(c.title);
        EXPECT_EQ(trimmed(textAt(l, {45, 49})), c.burn) << l.text;
        EXPECT_EQ(trimmed(textAt(l, {50, 54})), c.burnChange) << l.text;
        EXPECT_EQ(trimmed(textAt(l, {55, 59})), c.score) << l.text;
        EXPECT_EQ(trimmed(textAt(l, {61, 64})), c.scoreChange) << l.text;
        // substr counts from 0, so this takes everything from column 67 to the end of the line.
        EXPECT_EQ(trimmed(l.text.substr(66)), c.action) << l.text;
    }
}

}  // namespace
}  // namespace vyn::test
