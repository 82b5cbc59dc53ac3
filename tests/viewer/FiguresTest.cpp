// Every figure is people over people: on the one-song pages each cell's counts stand beside
// its percentages and its ratings, so that each percentage can be checked as k/n of its base,
// each score against its formula, and All Demo's as the four cells counted together; for the
// shipped database and for a small fixture. The other reports show the same figures.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "ReportLines.h"
#include "ViewerRun.h"

namespace vyn::test {
namespace {

// Columns of a cell's row and of its ratings row on a song's page.
constexpr Columns kRespondents{14, 18}, kFamiliar{19, 23}, kFamiliarPct{24, 28}, kFavourite{29, 33}, kFavouritePct{34, 38},
                  kDislike{39, 43}, kDislikePct{44, 48}, kBurned{49, 53}, kBurnPct{54, 58}, kScore{59, 64};
constexpr int kCellRows = 5, kFirstCellRow = kFirstLineRow + 5, kFirstRatingsRow = kFirstLineRow + 12;

int roundedPercent(int k, int n) { return (200 * k + n) / (2 * n); }

struct CellFigures {
    std::string name;
    int respondents, familiar, favourite, dislike, burned;
    std::array<int, 6> ratings{};
    std::string familiarPct, favouritePct, dislikePct, burnPct, score;  // as shown
};

std::string field(const std::string& row, Columns c) { return trimmed(row.substr(c.from - 1, c.to - c.from + 1)); }

CellFigures readCell(const ScreenDump& d, int i) {
    const std::string row = d.text(kFirstCellRow + i), ratings = d.text(kFirstRatingsRow + i);
    const auto n = [&](Columns c) { return std::stoi(field(row, c)); };
    CellFigures f{trimmed(row.substr(2, 11)), n(kRespondents), n(kFamiliar), n(kFavourite), n(kDislike), n(kBurned), {},
                  field(row, kFamiliarPct), field(row, kFavouritePct), field(row, kDislikePct), field(row, kBurnPct), field(row, kScore)};
    for (int r = 1; r <= 5; ++r) f.ratings[static_cast<std::size_t>(r)] = std::stoi(field(ratings, {9 + 5 * r, 13 + 5 * r}));
    return f;
}

// "--" where the base is nobody; else round(100 k / n).
void expectShare(const std::string& shown, int k, int n, const char* what) {
    if (n == 0) {
        EXPECT_EQ(shown, "--") << what;
        return;
    }
    EXPECT_EQ(shown, std::to_string(roundedPercent(k, n)) + "%") << what << ": " << k << " of " << n;
}

void checkPage(const ScreenDump& d) {
    SCOPED_TRACE(d.text(kFirstLineRow + 1));
    std::vector<CellFigures> cells;
    for (int i = 0; i < kCellRows; ++i) cells.push_back(readCell(d, i));
    for (const CellFigures& f : cells) {
        SCOPED_TRACE(f.name);
        int rated = 0, sum = 0;
        for (int r = 1; r <= 5; ++r) {
            rated += f.ratings[static_cast<std::size_t>(r)];
            sum += r * f.ratings[static_cast<std::size_t>(r)];
        }
        EXPECT_EQ(rated, f.familiar);
        EXPECT_EQ(f.favourite, f.ratings[5]);
        EXPECT_EQ(f.dislike, f.ratings[1] + f.ratings[2]);
        EXPECT_LE(f.burned, f.familiar);
        expectShare(f.familiarPct, f.familiar, f.respondents, "familiar, of the respondents");
        expectShare(f.favouritePct, f.favourite, f.familiar, "favorite, of those familiar");
        expectShare(f.dislikePct, f.dislike, f.familiar, "dislike, of those familiar");
        expectShare(f.burnPct, f.burned, f.familiar, "burn, of those familiar");
        // The score: 25 x (mean rating - 1), halves up.
        std::string score = f.score;
        if (f.familiar == 0) EXPECT_EQ(trimmed(score), "--");
        else EXPECT_EQ(std::stoi(score), (50 * (sum - f.familiar) + f.familiar) / (2 * f.familiar)) << sum << " over " << f.familiar;
    }
    // All Demo's is the four cells counted together.
    const CellFigures& all = cells[4];
    ASSERT_EQ(all.name, "All Demo's");
    int respondents = 0, familiar = 0, burned = 0;
    std::array<int, 6> ratings{};
    for (int i = 0; i < 4; ++i) {
        respondents += cells[static_cast<std::size_t>(i)].respondents;
        familiar += cells[static_cast<std::size_t>(i)].familiar;
        burned += cells[static_cast<std::size_t>(i)].burned;
        for (int r = 1; r <= 5; ++r) ratings[static_cast<std::size_t>(r)] += cells[static_cast<std::size_t>(i)].ratings[static_cast<std::size_t>(r)];
    }
    EXPECT_EQ(all.respondents, respondents);
    EXPECT_EQ(all.familiar, familiar);
    EXPECT_EQ(all.burned, burned);
    EXPECT_EQ(all.ratings, ratings);
}

struct FiguresCase {
    const char* name;
    std::map<std::string, std::string> files;
    std::string program;
    int songs, respondents;
};

TEST(ViewerFigures, EveryPercentageIsPeopleOverTheirBaseAndEveryScoreItsFormula) {
    const FiguresCase cases[] = {
        {"the shipped database", {}, "PNLS.EXE", kSampleSongs, 55},
        {"a fixture", {{"FLAGS.TXT", flagsFixture()}}, "PNLS.EXE FLAGS.TXT", 4, 16},
        {"a fixture of two waves", {{"WEEKLY.TXT", weeklyFixture()}}, "PNLS.EXE WEEKLY.TXT", 6, 16},
    };
    for (const FiguresCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerRunSetUp setUp;
        setUp.args = {"--program", c.program};
        setUp.files = c.files;
        const ViewerResult r = runViewer("wait 1 key a wait 1 " + dumpPages("song", c.songs) + "key Esc key Esc", setUp);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        for (int s = 1; s <= c.songs; ++s) {
            const ScreenDump& d = r.dumps.at("song" + std::to_string(s));
            ASSERT_NE(d.text(kFirstLineRow).find("Song " + std::to_string(s) + " of " + std::to_string(c.songs)), std::string::npos);
            checkPage(d);
            EXPECT_EQ(std::stoi(field(d.text(kFirstCellRow + 4), kRespondents)), c.respondents);
        }
    }
}

// The both-cells score of a pair report is the two cells' respondents counted together: the
// cells' rating counts on the one-song pages give it.
TEST(ViewerFigures, APairsScoreCountsBothCellsRespondentsTogether) {
    std::string script = "wait 1 key a wait 1 " + dumpPages("song", kSampleSongs) + "key Esc key c wait 1 " + dumpPages("c", 3) + "key Esc key Esc";
    const ViewerResult r = runViewer(script);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    std::map<std::string, int> pooled;  // by title, as the pair report cuts it
    for (int s = 1; s <= kSampleSongs; ++s) {
        const ScreenDump& d = r.dumps.at("song" + std::to_string(s));
        int familiar = 0, sum = 0;
        for (int i : {0, 1}) {  // M25-34 and W25-34
            const CellFigures f = readCell(d, i);
            familiar += f.familiar;
            for (int k = 1; k <= 5; ++k) sum += k * f.ratings[static_cast<std::size_t>(k)];
        }
        const std::string title = trimmed(d.text(kFirstLineRow + 1).substr(14, 16));
        pooled[title] = (50 * (sum - familiar) + familiar) / (2 * familiar);
    }
    const auto lines = reportLines(r.dumps, "c", 3);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSampleSongs));
    for (const ShownLine& l : lines) EXPECT_EQ(numberAt(l, pair::kBoth), pooled.at(trimmed(textAt(l, pair::kTitle)))) << l.text;
}

// The demo's picture of the viewer's menu and the viewer itself say the same of the test.
TEST(ViewerFigures, TheDemosPictureAndTheViewerAgreeOn46TitlesAnd55Respondents) {
    const ViewerResult picture = runViewer("wait 1 dump shown", {{"--show", "ViewerMenuScreen"}, {}, {}, {}});
    const ViewerResult viewer = runViewer("wait 1 dump shown key Esc");
    ASSERT_EQ(picture.run.exitCode, 0) << picture.run.err;
    const std::string row = picture.dumps.at("shown").text(25);
    EXPECT_NE(row.find("ANYTOWN-SEPTEMBER 1990:  46 titles and 55 respondents tested."), std::string::npos) << row;
    EXPECT_EQ(viewer.dumps.at("shown").text(25), row);
}

}  // namespace
}  // namespace vyn::test
