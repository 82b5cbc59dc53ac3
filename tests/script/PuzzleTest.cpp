// The introduction's puzzle on a test PC: 96 pieces in two phases, the backgrounds cycling
// over both, the pieces always on the screen, and the pieces coming faster and faster.
#include <gtest/gtest.h>

#include <set>

#include "script/DemoData.h"
#include "script/Introduction.h"
#include "script/StartUp.h"
#include "script/Title.h"
#include "support/TestPc.h"

namespace vyn::test {
namespace {

struct Piece {
    int top, left, bottom, right, attribute;
    Time at;
    std::string topic;  // what the piece's middle row shows once it is drawn
};

struct IntroductionRun {
    explicit IntroductionRun(std::string tail, double clock = 9 * 3600.0)
        : pc(defaultAdapterProfile(), clock), console(pc.machine, {std::move(tail), "", {}}), demo(Pc{pc.machine, console, pc.toolkit}) {
        console.setData(demoDataTable());
        StartUp(demo);
        pc.press("Enter");
        Title(demo);
        pc.toolkit.trace = [this](const ToolkitCall& call) {
            const auto& a = call.args;
            if (call.routine == "ClearArea") pieces.push_back({a[0], a[1], a[2], a[3], a[4], pc.machine.now(), ""});
            if (call.routine == "PrintAt" && !pieces.empty() && pieces.back().topic.empty())
                pieces.back().topic = pc.rowText(a[1], a[2], a[2] + a[0] - 1);
        };
        Introduction(demo);
        // The offer's panel follows the pieces: its two cleared rectangles.
        EXPECT_GE(pieces.size(), 2u);
        offer.assign(pieces.end() - 2, pieces.end());
        pieces.resize(pieces.size() - 2);
    }
    TestPc pc;
    Console console;
    Demo demo;
    std::vector<Piece> pieces, offer;
};

std::vector<std::string> topicsInTableOrder() {
    DataTable table = demoDataTable();
    table.RestoreData(4459);
    std::vector<std::string> topics;
    for (int i = 0; i < 48; ++i) topics.push_back(table.ReadText());
    return topics;
}

TEST(Puzzle, NinetySixPiecesOnTheScreenWithBackgroundsCyclingOverBothPhases) {
    IntroductionRun run("");
    ASSERT_EQ(run.pieces.size(), 96u);
    const auto topics = topicsInTableOrder();
    std::set<int> foregrounds;
    for (std::size_t i = 0; i < run.pieces.size(); ++i) {
        const Piece& p = run.pieces[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.topic, topics[i % 48]);  // both phases read the topics from the start
        EXPECT_GE(p.top, 1);
        EXPECT_LE(p.top, 20);
        EXPECT_EQ(p.bottom, p.top + 4);
        EXPECT_GE(p.left, 1);
        EXPECT_LE(p.left, 56);
        EXPECT_EQ(p.right, p.left + static_cast<int>(p.topic.size()) + 2);
        EXPECT_LE(p.right, 79);
        EXPECT_EQ(p.attribute >> 4, static_cast<int>(i % 6) + 1);
        foregrounds.insert(p.attribute & 15);
    }
    EXPECT_EQ(foregrounds, (std::set<int>{11, 14, 15}));
    EXPECT_EQ(run.offer[0].attribute, 79);
    EXPECT_EQ(run.offer[1].attribute, 15);
}

TEST(Puzzle, InMonochromeEveryPieceIsBlackOnLightGrey) {
    IntroductionRun run("/M");
    ASSERT_EQ(run.pieces.size(), 96u);
    for (const Piece& p : run.pieces) EXPECT_EQ(p.attribute, 112);
}

TEST(Puzzle, PiecesComeFasterPassByPass) {
    IntroductionRun run("");
    ASSERT_EQ(run.pieces.size(), 96u);
    // The time from a piece to the next, averaged over each pass of twelve (the second phase is
    // one long pass of 48).
    const auto gap = [&](std::size_t from, std::size_t to) {
        return toTicks(run.pieces[to].at - run.pieces[from].at) / static_cast<double>(to - from);
    };
    const double gaps[] = {gap(0, 12), gap(12, 24), gap(24, 36), gap(36, 48), gap(48, 95)};
    for (std::size_t i = 1; i < std::size(gaps); ++i) EXPECT_LT(gaps[i], gaps[i - 1]) << i;
    // The uncalibrated delay: 90000, 42000, 12000, 3000 and 2000 loop turns a piece.
    EXPECT_NEAR(gaps[0], 90000 / 20000.0, 0.3);
    EXPECT_NEAR(gaps[4], 2000 / 20000.0, 0.1);
}

TEST(Puzzle, EveryRunBuildsADifferentPuzzle) {
    IntroductionRun first("", 9 * 3600.0), second("", 10 * 3600.0 + 17);
    ASSERT_EQ(first.pieces.size(), second.pieces.size());
    int same = 0;
    for (std::size_t i = 0; i < first.pieces.size(); ++i)
        same += first.pieces[i].top == second.pieces[i].top && first.pieces[i].left == second.pieces[i].left;
    EXPECT_LT(same, 10);
}

}  // namespace
}  // namespace vyn::test
