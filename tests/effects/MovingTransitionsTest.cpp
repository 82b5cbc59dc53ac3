// The moving transitions part-way through: which picture's columns and rows stand where after
// the steps their edge cases name, caught through the toolkit's trace hook.
#include "effects/EffectsFixture.h"
#include "effects/MovingTransitions.h"

namespace vyn::test {
namespace {

class MovingTest : public EffectsTest {
protected:
    // Column x of `screen` shows column `from` of `cells` in every row.
    static void expectColumn(const std::vector<std::uint16_t>& screen, int x, const std::vector<std::uint16_t>& cells, int from,
                             const std::string& what) {
        for (int r = 1; r <= 25; ++r)
            ASSERT_EQ(at(screen, r, x), at(cells, r, from)) << what << ": column " << x << ", row " << r;
    }
    static void expectColumns(const std::vector<std::uint16_t>& screen, int first, int last,
                              const std::vector<std::uint16_t>& cells, int firstFrom, const std::string& what) {
        for (int x = first; x <= last; ++x) expectColumn(screen, x, cells, firstFrom + (x - first), what);
    }
    static void expectRows(const std::vector<std::uint16_t>& screen, int first, int last,
                           const std::vector<std::uint16_t>& cells, int firstFrom, const std::string& what) {
        expectRegion(screen, cells, first, 1, last, 80, firstFrom - first, 0, what);
    }
    // Column x holds spaces (whatever their attributes).
    static void expectBlankColumn(const std::vector<std::uint16_t>& screen, int x, const std::string& what) {
        for (int r = 1; r <= 25; ++r) ASSERT_EQ(at(screen, r, x) & 0xFF, ' ') << what << ": column " << x << ", row " << r;
    }
    const CellBuffer oldPicture = bufferOf(oldCells, 0);
    const CellBuffer newPicture = bufferOf(newCells, 2);
};

TEST_F(MovingTest, CurtainHalvesSlideInFromBothEdges) {
    ToolkitWatch watch(pc);
    watch.screenAfter("PasteArea", 2);   // step 1
    watch.screenAfter("PasteArea", 78);  // step 39
    WipeCurtain(stage, newPicture, 2);
    const auto& first = watch.shot("PasteArea", 2);
    expectColumn(first, 1, newCells, 40, "after step 1");
    expectColumn(first, 80, newCells, 41, "after step 1");
    expectColumns(first, 2, 79, oldCells, 2, "after step 1");
    const auto& last = watch.shot("PasteArea", 78);
    expectColumns(last, 1, 39, newCells, 2, "after step 39");
    expectColumns(last, 42, 80, newCells, 41, "after step 39");
    expectColumns(last, 40, 41, oldCells, 40, "after step 39");
    // The pauses grow 1, 2, ..., 39 units.
    const auto delays = watch.callsOf("Delay");
    ASSERT_EQ(delays.size(), 39u);
    for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_EQ(delays[i].args[0], static_cast<int>(i) + 1);
}

TEST_F(MovingTest, SplitOpenPushesTheOldHalvesOutward) {
    ToolkitWatch watch(pc);
    watch.screenAfter("PasteArea", 3);   // s = 40
    watch.screenAfter("PasteArea", 60);  // s = 21
    WipeSplitOpen(stage, oldPicture, 0, newPicture, 2);
    const auto& first = watch.shot("PasteArea", 3);
    expectColumns(first, 1, 39, oldCells, 2, "at s = 40");
    expectColumns(first, 42, 80, oldCells, 41, "at s = 40");
    expectColumns(first, 40, 41, newCells, 40, "at s = 40");
    const auto& later = watch.shot("PasteArea", 60);
    expectColumns(later, 1, 20, oldCells, 21, "at s = 21");
    expectColumns(later, 21, 60, newCells, 21, "at s = 21");
    expectColumns(later, 61, 80, oldCells, 41, "at s = 21");
    // The pause comes first in each step and shrinks from 40 to 2.
    ASSERT_EQ(watch.calls().front().routine, "Delay");
    const auto delays = watch.callsOf("Delay");
    ASSERT_EQ(delays.size(), 39u);
    for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_EQ(delays[i].args[0], 40 - static_cast<int>(i));
}

TEST_F(MovingTest, ScrollFromTopMovesOldAndNewDownTogether) {
    ToolkitWatch watch(pc);
    for (const int k : {1, 20, 24}) watch.screenAfter("WaitTicks", k);
    WipeScrollFromTop(stage, newPicture, 2);
    expectRows(watch.shot("WaitTicks", 1), 1, 1, newCells, 25, "after step 1");
    expectRows(watch.shot("WaitTicks", 1), 2, 25, oldCells, 1, "after step 1");
    expectRows(watch.shot("WaitTicks", 20), 1, 20, newCells, 6, "after step 20");
    expectRows(watch.shot("WaitTicks", 20), 21, 25, oldCells, 1, "after step 20");
    expectRows(watch.shot("WaitTicks", 24), 1, 24, newCells, 2, "after step 24");
    expectRows(watch.shot("WaitTicks", 24), 25, 25, oldCells, 1, "after step 24");
    EXPECT_EQ(watch.count("WaitTicks"), 24);
}

TEST_F(MovingTest, ScrollFromBottomMovesOldAndNewUpTogether) {
    ToolkitWatch watch(pc);
    watch.screenAfter("WaitTicks", 1);  // k = 25
    watch.screenAfter("WaitTicks", 6);  // k = 20
    WipeScrollFromBottom(stage, newPicture, 2);
    expectRows(watch.shot("WaitTicks", 1), 1, 24, oldCells, 2, "after k = 25");
    expectRows(watch.shot("WaitTicks", 1), 25, 25, newCells, 1, "after k = 25");
    expectRows(watch.shot("WaitTicks", 6), 1, 19, oldCells, 7, "after k = 20");
    expectRows(watch.shot("WaitTicks", 6), 20, 25, newCells, 1, "after k = 20");
    EXPECT_EQ(watch.count("WaitTicks"), 24);
}

TEST_F(MovingTest, ScrollFromLeftEntersTwoColumnsAStepPushingTheOldOne) {
    ToolkitWatch watch(pc);
    watch.screenAfter("PasteArea", 1);   // c = 2
    watch.screenAfter("PasteArea", 10);  // c = 20
    WipeScrollFromLeft(stage, newPicture, 2);
    expectColumns(watch.shot("PasteArea", 1), 1, 2, newCells, 79, "after c = 2");
    expectColumns(watch.shot("PasteArea", 1), 3, 80, oldCells, 2, "after c = 2");
    expectColumns(watch.shot("PasteArea", 10), 1, 20, newCells, 61, "after c = 20");
    expectColumns(watch.shot("PasteArea", 10), 21, 80, oldCells, 11, "after c = 20");
    EXPECT_EQ(watch.count("PasteArea"), 40);
    EXPECT_EQ(watch.count("Delay") + watch.count("WaitTicks"), 0);
}

TEST_F(MovingTest, ScrollFromRightEntersTwoColumnsAStepPushingTheOldOne) {
    ToolkitWatch watch(pc);
    watch.screenAfter("PasteArea", 1);  // c = 77
    watch.screenAfter("PasteArea", 9);  // c = 61: twenty columns in
    WipeScrollFromRight(stage, newPicture, 2);
    expectColumns(watch.shot("PasteArea", 1), 77, 80, newCells, 1, "after c = 77");
    expectColumns(watch.shot("PasteArea", 1), 1, 76, oldCells, 2, "after c = 77");
    expectColumns(watch.shot("PasteArea", 9), 61, 80, newCells, 1, "after c = 61");
    expectColumns(watch.shot("PasteArea", 9), 1, 60, oldCells, 10, "after c = 61");
    EXPECT_EQ(watch.count("PasteArea"), 39);
    EXPECT_EQ(watch.count("Delay") + watch.count("WaitTicks"), 0);
}

TEST_F(MovingTest, PageTurnNamedSteps) {
    ToolkitWatch watch(pc);
    watch.screenAfter("PasteArea", 18);  // s = 71
    watch.screenAfter("PasteArea", 80);  // s = 40
    WipePageTurn(stage, oldPicture, 0, newPicture, 2);
    const auto& s71 = watch.shot("PasteArea", 18);
    expectColumns(s71, 1, 60, oldCells, 1, "after s = 71");
    for (int x = 61; x <= 69; ++x) expectColumn(s71, x, oldCells, 141 - x, "after s = 71");
    expectBlankColumn(s71, 70, "after s = 71");
    expectColumns(s71, 71, 80, newCells, 71, "after s = 71");
    const auto& s40 = watch.shot("PasteArea", 80);
    for (int x = 30; x <= 38; ++x) expectColumn(s40, x, oldCells, 79 - x, "after s = 40");
    expectBlankColumn(s40, 39, "after s = 40");
}

// After every step s the screen is, from the right: the new picture from column s, a blank
// column, the folded band of old columns in mirror order, and the old picture untouched.
TEST_F(MovingTest, PageTurnEveryStepFoldsTheOldPageAtTheEdge) {
    ToolkitWatch watch(pc);
    for (int s = 79; s >= 1; --s) watch.screenAfter("PasteArea", 2 * (80 - s));
    WipePageTurn(stage, oldPicture, 0, newPicture, 2);
    for (int s = 79; s >= 3; --s) {
        const auto& screen = watch.shot("PasteArea", 2 * (80 - s));
        const std::string step = "after s = " + std::to_string(s);
        const int b0 = s >= 72 ? 2 * s - 81 : std::max(1, s - 10);
        expectColumns(screen, s, 80, newCells, s, step);
        expectBlankColumn(screen, s - 1, step);
        for (int x = b0; x <= s - 2; ++x) expectColumn(screen, x, oldCells, 2 * s - 1 - x, step);
        if (b0 > 1) expectColumns(screen, 1, b0 - 1, oldCells, 1, step);
    }
    EXPECT_EQ(watch.count("ScrollLeft"), 77);
    for (const auto& d : watch.callsOf("Delay")) EXPECT_EQ(d.args[0], 9);
}

}  // namespace
}  // namespace vyn::test
