// The in-place reveals part-way through: the screens their edge cases give, caught through the
// toolkit's trace hook at the copy or pause that ends a pass, phase or step.
#include <algorithm>
#include <set>

#include "effects/EffectsFixture.h"
#include "effects/RevealTransitions.h"

namespace vyn::test {
namespace {

// Fixture for wipes that change the screen in place. A test registers the calls after which
// ToolkitWatch keeps a screen, runs the wipe, then compares the kept screens cell by cell and
// checks the recorded arguments. The registration has to come before the wipe, because the shots
// are taken while it runs.
class RevealTest : public EffectsTest {
protected:
    // Each cell of `screen` is the picture's where `shown(row, column)` says so, else the old one.
    template <typename Shown>
    void expectShownWhere(const std::vector<std::uint16_t>& screen, Shown shown, const std::string& what) {
        // A fatal assertion returns from this helper at the first wrong cell, so one bad screen
        // gives one message instead of up to 2000. The calling test itself carries on.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                ASSERT_EQ(at(screen, r, c), at(shown(r, c) ? newCells : oldCells, r, c))
                    << what << ": row " << r << ", column " << c << (shown(r, c) ? " should show the picture" : " should be old");
    }
    // The 2 given here is also the last argument of the wipes that take this buffer, so change
    // both together.
    const CellBuffer picture = bufferOf(newCells, 2);
};

TEST_F(RevealTest, DitherPassThreeLaysEveryFourthCellOnADiagonal) {
    ToolkitWatch watch(pc);
    // The pass numbered 3 is the one that runs first, so the screen after the first 500 copies
    // shows it alone. In the condition below, row 2 column 1 gives 1 - 1 - 3 - 1 + 80 = 76, a
    // multiple of 4, so the picture shows there. The 80 is itself a multiple of 4 and only keeps
    // the operand positive.
    watch.screenAfter("PasteArea", 500);  // a pass is 25 rows of 20 cells
    WipeDither(stage, picture, 2);
    // Row 1 columns 4, 8, ..., 80; row 2 columns 1, 5, ..., 77; row 3 from 2; row 4 from 3; row 5 as row 1.
    expectShownWhere(
        watch.shot("PasteArea", 500), [](int r, int c) { return (c - 1 - 3 - (r - 1) % 4 + 80) % 4 == 0; }, "after pass 3");
}

TEST_F(RevealTest, DitherCopiesEachCellOnceAsASingleCell) {
    ToolkitWatch watch(pc);
    WipeDither(stage, picture, 2);
    std::set<std::pair<int, int>> seen;
    for (const auto& call : watch.callsOf("PasteArea")) {
        // The first four arguments are top, left, bottom and right, so equal corners mean a copy
        // of one cell.
        ASSERT_EQ(call.args[0], call.args[2]);
        ASSERT_EQ(call.args[1], call.args[3]);
        ASSERT_TRUE(seen.insert({call.args[0], call.args[1]}).second) << call.args[0] << "," << call.args[1] << " twice";
    }
    // With repeats ruled out above, 2000 different cells are the whole 25 by 80 screen.
    EXPECT_EQ(seen.size(), 2000u);
    EXPECT_EQ(watch.count("Delay") + watch.count("WaitTicks"), 0);
}

TEST_F(RevealTest, FromCentreGrowsInProportionAndPausesTwentyOneUnitsAStep) {
    ToolkitWatch watch(pc);
    watch.screenAfter("PasteArea", 1);
    // Paste n belongs to c = 42 - 2n, so the eleventh is c = 20, where the rectangle reaches 20
    // columns to either side of column 40.
    watch.screenAfter("PasteArea", 11);  // c = 40, 38, ..., 20
    WipeFromCentre(stage, 1, 1, 25, 80, picture, 2);
    expectShownWhere(watch.shot("PasteArea", 1), [](int r, int c) { return r == 13 && c == 40; }, "first step");
    expectShownWhere(
        watch.shot("PasteArea", 11), [](int r, int c) { return r >= 6 && r <= 20 && c >= 20 && c <= 60; }, "at c = 20");
    const auto delays = watch.callsOf("Delay");
    ASSERT_EQ(delays.size(), 20u);
    for (const auto& d : delays) {
        EXPECT_EQ(d.args[0], 21);
        EXPECT_EQ(d.args[1], calibration);
    }
    const auto pastes = watch.callsOf("PasteArea");
    ASSERT_EQ(pastes.size(), 21u);
    // At c = 2 the rectangle still misses columns 1, 79 and 80. That is why there is one paste
    // more than there are pauses.
    EXPECT_EQ(pastes[19].args, (std::array<std::int32_t, 7>{1, 2, 25, 78, 80, 0, 0}));  // c = 2
}

TEST_F(RevealTest, BlindsAfterPhaseZeroShowTheFirstRowOfEachBand) {
    ToolkitWatch watch(pc);
    // A phase ends in one wait, so wait n shows the screen after phase n - 1: the third wait
    // belongs to phase 2, with rows 1 to 3, 6 to 8 and so on uncovered.
    watch.screenAfter("WaitTicks", 1);
    watch.screenAfter("WaitTicks", 3);
    WipeBlinds(stage, picture, 2);
    expectShownWhere(watch.shot("WaitTicks", 1), [](int r, int) { return (r - 1) % 5 == 0; }, "after phase 0");
    expectShownWhere(watch.shot("WaitTicks", 3), [](int r, int) { return (r - 1) % 5 <= 2; }, "after phase 2");
    // This loop would pass with no waits recorded at all; the count after it makes the check
    // complete.
    for (const auto& w : watch.callsOf("WaitTicks")) EXPECT_EQ(w.args[0], 2);
    EXPECT_EQ(watch.count("WaitTicks"), 5);
}

TEST_F(RevealTest, FromLeftShowsTwoColumnsFirstAndOneMoreEachStep) {
    ToolkitWatch watch(pc);
    watch.screenAfter("PasteArea", 1);
    // Step n uncovers n + 1 columns: step 39 reaches column 40, and step 79 reaches column 80,
    // which is why 79 copies are enough.
    watch.screenAfter("PasteArea", 39);
    WipeFromLeft(stage, picture, 2);
    expectShownWhere(watch.shot("PasteArea", 1), [](int, int c) { return c <= 2; }, "first step");
    expectShownWhere(watch.shot("PasteArea", 39), [](int, int c) { return c <= 40; }, "step 39");
    EXPECT_EQ(watch.count("PasteArea"), 79);
    const auto delays = watch.callsOf("Delay");
    ASSERT_EQ(delays.size(), 79u);
    for (const auto& d : delays) EXPECT_EQ(d.args[0], 15);
}

TEST_F(RevealTest, ColumnsAfterPhaseZeroShowTheFirstColumnOfEachBand) {
    ToolkitWatch watch(pc);
    watch.screenAfter("WaitTicks", 1);
    // The fifth wait follows phase 4, when columns 1 to 5 of every ten-column band are uncovered.
    watch.screenAfter("WaitTicks", 5);
    WipeColumns(stage, picture, 2);
    expectShownWhere(watch.shot("WaitTicks", 1), [](int, int c) { return (c - 1) % 10 == 0; }, "after phase 0");
    expectShownWhere(watch.shot("WaitTicks", 5), [](int, int c) { return (c - 1) % 10 <= 4; }, "after phase 4");
    EXPECT_EQ(watch.count("WaitTicks"), 10);
}

// The order in which WipeRandomCells copies the cells of the whole screen, for a machine
// whose clock starts at `clock`.
std::vector<std::pair<int, int>> randomOrder(double clock, int top = 1, int left = 1, int bottom = 25, int right = 80) {
    // A new machine for each call leaves the starting clock, in seconds after midnight, as the one
    // thing that differs between two runs over the same rectangle.
    TestPc pc(defaultAdapterProfile(), clock);
    Stage stage{pc.pc, 0};
    ToolkitWatch watch(pc);
    WipeRandomCells(stage, static_cast<std::int16_t>(top), static_cast<std::int16_t>(left), static_cast<std::int16_t>(bottom),
                    static_cast<std::int16_t>(right), bufferOf(patternCells(1), 0), 0);
    std::vector<std::pair<int, int>> order;
    for (const auto& call : watch.callsOf("PasteArea")) {
        // These are EXPECT checks because the function returns a value, and the fatal ASSERT
        // macros compile only in functions returning void.
        EXPECT_EQ(call.args[0], call.args[2]);
        EXPECT_EQ(call.args[1], call.args[3]);
        order.push_back({call.args[0], call.args[1]});
    }
    return order;
}

TEST(RandomCellsTest, CopiesEveryCellOfTheRectangleExactlyOnce) {
    // The rectangles hold 2000, 78 and 1 cells; the second is 6 rows by 13 columns, and the last
    // has its corners on the same cell.
    for (const auto& [top, left, bottom, right] : {std::array{1, 1, 25, 80}, std::array{4, 7, 9, 19}, std::array{3, 3, 3, 3}}) {
        const auto order = randomOrder(9 * 3600.0, top, left, bottom, right);
        const std::set<std::pair<int, int>> cells(order.begin(), order.end());
        EXPECT_EQ(order.size(), static_cast<std::size_t>((bottom - top + 1) * (right - left + 1)));
        EXPECT_EQ(cells.size(), order.size()) << "a cell came twice";
        // Pairs sort by row and then by column, so the set's first and last members should be the
        // top left and bottom right corners.
        EXPECT_EQ(*cells.begin(), std::make_pair(top, left));
        EXPECT_EQ(*cells.rbegin(), std::make_pair(bottom, right));
    }
}

TEST(RandomCellsTest, TheOrderFollowsTheClock) {
    EXPECT_EQ(randomOrder(9 * 3600.0), randomOrder(9 * 3600.0));
    // One minute on the clock must be enough to change the order, while equal clocks above must
    // repeat it.
    EXPECT_NE(randomOrder(9 * 3600.0), randomOrder(9 * 3600.0 + 60));
    const auto order = randomOrder(14 * 3600.0);
    EXPECT_FALSE(std::is_sorted(order.begin(), order.end())) << "the cells came in screen order";
}

}  // namespace
}  // namespace vyn::test
