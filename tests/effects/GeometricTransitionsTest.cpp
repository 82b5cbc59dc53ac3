// The computed transitions: the tiles' flights, the clock hand's rectangles and the spiral's
// blocks where the single-precision and halves-to-even rules decide them, all read from the
// toolkit's trace hook.
#include <algorithm>
#include <set>

#include "effects/EffectsFixture.h"
#include "effects/GeometricTransitions.h"

namespace vyn::test {
namespace {

using Rect = std::array<int, 4>;  // top, left, bottom, right

Rect rectOf(const RecordedCall& call) { return {call.args[0], call.args[1], call.args[2], call.args[3]}; }

// --- WipeTiles ----------------------------------------------------------------------------

// One tile's flight as the trace shows it: the screen when it began, and each position with
// the screen once that step's repairs are done.
struct Flight {
    std::vector<std::uint16_t> background;
    std::vector<Rect> positions;
    std::vector<std::vector<std::uint16_t>> screens;
    Rect home() const { return positions.back(); }
};

// Splits a run of WipeTiles into flights. A flight begins with the save of the screen. Within
// it a tile only moves up and to the left, while the repairs lie below it or right of it, so a
// paste whose top-left corner is below or right of the last position's is a repair.
class TileRecorder {
public:
    explicit TileRecorder(TestPc& pc) : pc_(pc), watch_(pc) {
        watch_.onCall = [this](const RecordedCall& call, int) {
            if (call.routine == "SaveArea") {
                flights_.push_back({pc_.screenCells(), {}, {}});
            } else if (call.routine == "PasteArea" && !flights_.empty()) {
                Flight& f = flights_.back();
                const Rect r = rectOf(call);
                const bool repair = !f.positions.empty() && (r[0] > f.positions.back()[0] || r[1] > f.positions.back()[1]);
                if (!repair) f.positions.push_back(r);
                if (repair) f.screens.back() = pc_.screenCells();
                else f.screens.push_back(pc_.screenCells());
            }
        };
    }
    const std::vector<Flight>& flights() const { return flights_; }
    std::vector<Rect> homes() const {
        std::vector<Rect> h;
        for (const auto& f : flights_) h.push_back(f.home());
        return h;
    }
    const ToolkitWatch& watch() const { return watch_; }

private:
    TestPc& pc_;
    ToolkitWatch watch_;
    std::vector<Flight> flights_;
};

class TilesTest : public EffectsTest {
protected:
    const CellBuffer picture = bufferOf(newCells, 2);
};

TEST_F(TilesTest, EveryTileComesOnceFromTheCornerAndLeavesNoTrail) {
    TileRecorder recorder(pc);
    WipeTiles(stage, picture, 2);
    ASSERT_EQ(recorder.flights().size(), 40u);
    std::set<Rect> homes;
    std::vector<Rect> placed;
    for (const auto& f : recorder.flights()) {
        const Rect home = f.home();
        const int tr = home[0], tc = home[1];
        ASSERT_EQ(home, (Rect{tr, tc, tr + 4, tc + 9}));
        ASSERT_TRUE((tr - 1) % 5 == 0 && (tc - 1) % 10 == 0) << "home " << tr << "," << tc;
        ASSERT_TRUE(homes.insert(home).second) << "tile " << tr << "," << tc << " placed twice";
        ASSERT_EQ(f.positions.front()[0], 25);
        ASSERT_EQ(f.positions.front()[1], 80);
        // The background is the old screen with the tiles placed so far.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) {
                const bool isPlaced = std::any_of(placed.begin(), placed.end(), [&](const Rect& p) {
                    return r >= p[0] && r <= p[2] && c >= p[1] && c <= p[3];
                });
                ASSERT_EQ(at(f.background, r, c), at(isPlaced ? newCells : oldCells, r, c));
            }
        // After each step: the tile's top-left part at its position, the background elsewhere.
        for (std::size_t i = 0; i < f.positions.size(); ++i) {
            const Rect p = f.positions[i];
            for (int r = 1; r <= 25; ++r)
                for (int c = 1; c <= 80; ++c) {
                    const bool onTile = r >= p[0] && r <= p[2] && c >= p[1] && c <= p[3];
                    const std::uint16_t want = onTile ? at(newCells, tr + r - p[0], tc + c - p[1]) : at(f.background, r, c);
                    ASSERT_EQ(at(f.screens[i], r, c), want)
                        << "tile " << tr << "," << tc << " at " << p[0] << "," << p[1] << ": row " << r << ", column " << c;
                }
        }
        placed.push_back(home);
    }
    expectPictureShown();
}

TEST_F(TilesTest, TheFarthestTileFliesInThreeCellsAStep) {
    TileRecorder recorder(pc);
    WipeTiles(stage, picture, 2);
    const auto& flights = recorder.flights();
    const auto farthest = std::find_if(flights.begin(), flights.end(), [](const Flight& f) { return f.home() == Rect{1, 1, 5, 10}; });
    ASSERT_NE(farthest, flights.end());
    ASSERT_GE(farthest->positions.size(), 4u);
    EXPECT_EQ(farthest->positions[0], (Rect{25, 80, 25, 80}));  // one cell visible, the rest clipped
    EXPECT_EQ(farthest->positions[1], (Rect{24, 78, 25, 80}));
    EXPECT_EQ(farthest->positions[2], (Rect{23, 75, 25, 80}));
    EXPECT_EQ(farthest->positions[3], (Rect{23, 72, 25, 80}));
    EXPECT_EQ(farthest->positions.size(), 28u + 1u);  // dist 83: l = 83, 80, ..., 2, then home
    const auto nearest = std::find_if(flights.begin(), flights.end(), [](const Flight& f) { return f.home() == Rect{21, 71, 25, 80}; });
    ASSERT_NE(nearest, flights.end());
    EXPECT_EQ(nearest->positions.size(), 4u + 1u);  // dist 10: l = 10, 7, 4, 1, then home
}

std::vector<Rect> tileOrder(double clock) {
    TestPc pc(defaultAdapterProfile(), clock);
    Stage stage{pc.pc, 0};
    TileRecorder recorder(pc);
    WipeTiles(stage, bufferOf(patternCells(1), 0), 0);
    return recorder.homes();
}

TEST(TileOrderTest, TheOrderFollowsTheClock) {
    const auto order = tileOrder(10 * 3600.0);
    EXPECT_EQ(order, tileOrder(10 * 3600.0));
    EXPECT_NE(order, tileOrder(10 * 3600.0 + 30));
    EXPECT_FALSE(std::is_sorted(order.begin(), order.end())) << "the tiles came in screen order";
}

// --- WipeClock ----------------------------------------------------------------------------

class ClockTest : public EffectsTest {
protected:
    const CellBuffer picture = bufferOf(newCells, 2);
};

TEST_F(ClockTest, TheHandsRectanglesAtTheNamedPositions) {
    ToolkitWatch watch(pc);
    watch.screenAfter("PasteArea", 13);
    WipeClock(stage, picture, 2);
    const auto pastes = watch.callsOf("PasteArea");
    ASSERT_EQ(pastes.size(), 575u);
    // Segment 1, a = 40: k = 0, column 40 of rows 1 to 12 only.
    for (int b = 1; b <= 12; ++b) EXPECT_EQ(rectOf(pastes[b - 1]), (Rect{b, 40, b, 40}));
    // a = 48: k = 0.6666667 in single precision makes row 1 end at column 48, not 47.
    EXPECT_EQ(rectOf(pastes[12]), (Rect{1, 40, 1, 48}));
    const auto& screen = watch.shot("PasteArea", 13);
    expectRegion(screen, newCells, 1, 40, 1, 48, 0, 0, "row 1 at a = 48");
    EXPECT_EQ(at(screen, 1, 49), at(oldCells, 1, 49));
    // Segment 4 ends with a = 1, whose row 25 is copied from column 1 to 80: it comes after
    // 72 + 66 + 91 rectangles of segments 1 to 3 and 9 x 13 of segment 4.
    EXPECT_EQ(rectOf(pastes[72 + 66 + 91 + 9 * 13 + 12]), (Rect{25, 1, 25, 80}));
    EXPECT_EQ(watch.count("Delay") + watch.count("WaitTicks"), 0);
}

TEST_F(ClockTest, SweepsClockwiseQuarterByQuarter) {
    ToolkitWatch watch(pc);
    watch.screenAfter("PasteArea", 72 + 66);            // tip at the right end of row 12
    watch.screenAfter("PasteArea", 72 + 66 + 91 + 130);  // tip at the bottom left corner
    WipeClock(stage, picture, 2);
    // A quarter turn has shown the upper right quarter and nothing of the left half or of the
    // lower half; half a turn more has shown the whole right half and the bottom.
    const auto& quarter = watch.shot("PasteArea", 72 + 66);
    expectRegion(quarter, newCells, 1, 40, 12, 80, 0, 0, "upper right quarter");
    expectRegion(quarter, oldCells, 1, 1, 25, 39, 0, 0, "left half after a quarter");
    expectRegion(quarter, oldCells, 13, 1, 25, 80, 0, 0, "lower half after a quarter");
    const auto& half = watch.shot("PasteArea", 72 + 66 + 91 + 130);
    expectRegion(half, newCells, 1, 40, 25, 80, 0, 0, "right half");
    expectRegion(half, newCells, 25, 1, 25, 80, 0, 0, "bottom row");
    expectRegion(half, oldCells, 1, 1, 12, 39, 0, 0, "upper left quarter");
}

// --- WipeSpiral ---------------------------------------------------------------------------

class SpiralTest : public EffectsTest {
protected:
    const CellBuffer picture = bufferOf(newCells, 2);
};

TEST_F(SpiralTest, BlocksWhereTheRoundingRulesPutThem) {
    ToolkitWatch watch(pc);
    watch.screenAfter("PasteArea", 1);
    WipeSpiral(stage, picture, 2);
    const auto pastes = watch.callsOf("PasteArea");
    ASSERT_EQ(pastes.size(), 182u);  // 18 + 22 + 28 + 41 + 73 blocks on five turns
    // deg 0, r 3, rv 1: just below the centre.
    EXPECT_EQ(rectOf(pastes[0]), (Rect{11, 39, 15, 49}));
    auto shownOnly = [&](int r, int c) { return r >= 11 && r <= 15 && c >= 39 && c <= 49; };
    const auto& first = watch.shot("PasteArea", 1);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(at(first, r, c), at(shownOnly(r, c) ? newCells : oldCells, r, c));
    // The ninth block, deg 168 with r 8: r x 0.3125 = 2.5 gives rv 2 (halves to even), so the
    // block starts on row 8; rv 3 would have put it on row 7.
    EXPECT_EQ(rectOf(pastes[8]), (Rect{8, 41, 12, 51}));
    // The 21st block of the second turn, deg 340 with r 24: 7.5 gives rv 8 and row 18; rv 7
    // would have given row 17.
    EXPECT_EQ(rectOf(pastes[18 + 20]), (Rect{18, 31, 22, 41}));
}

}  // namespace
}  // namespace vyn::test
