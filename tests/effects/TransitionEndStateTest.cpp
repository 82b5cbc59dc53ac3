// Every transition ends with the whole new picture on the screen, from either buffer layout,
// and the two rectangle procedures change nothing outside their rectangle.
#include <functional>

#include "effects/EffectsFixture.h"
#include "effects/GeometricTransitions.h"
#include "effects/MovingTransitions.h"
#include "effects/RevealTransitions.h"

namespace vyn::test {
namespace {

using Run = std::function<void(Stage&, const CellBuffer& oldPicture, std::size_t oldStart, const CellBuffer& newPicture,
                               std::size_t newStart)>;

// `run` always gets both pictures, each with its start index, so one call in the test can drive
// procedures whose own parameters differ.
struct Transition {
    const char* name;
    Run run;
};

// The lambdas level out the parameter lists: only WipeSplitOpen and WipePageTurn are handed the
// old picture, and WipeRandomCells and WipeFromCentre get the whole screen as their rectangle,
// rows 1 to 25 and columns 1 to 80. An entry added here is tested from both start indexes without
// further changes.
const Transition kTransitions[] = {
    {"WipeDither", [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeDither(s, p, i); }},
    {"WipeRandomCells",
     [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeRandomCells(s, 1, 1, 25, 80, p, i); }},
    {"WipeFromCentre",
     [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeFromCentre(s, 1, 1, 25, 80, p, i); }},
    {"WipeBlinds", [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeBlinds(s, p, i); }},
    {"WipeFromLeft", [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeFromLeft(s, p, i); }},
    {"WipeColumns", [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeColumns(s, p, i); }},
    {"WipeCurtain", [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeCurtain(s, p, i); }},
    {"WipeSplitOpen", [](Stage& s, const CellBuffer& o, std::size_t j, const CellBuffer& p, std::size_t i) {
         WipeSplitOpen(s, o, j, p, i);
     }},
    {"WipeScrollFromTop",
     [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeScrollFromTop(s, p, i); }},
    {"WipeScrollFromBottom",
     [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeScrollFromBottom(s, p, i); }},
    {"WipeScrollFromLeft",
     [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeScrollFromLeft(s, p, i); }},
    {"WipeScrollFromRight",
     [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeScrollFromRight(s, p, i); }},
    {"WipePageTurn", [](Stage& s, const CellBuffer& o, std::size_t j, const CellBuffer& p, std::size_t i) {
         WipePageTurn(s, o, j, p, i);
     }},
    {"WipeTiles", [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeTiles(s, p, i); }},
    {"WipeClock", [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeClock(s, p, i); }},
    {"WipeSpiral", [](Stage& s, const CellBuffer&, std::size_t, const CellBuffer& p, std::size_t i) { WipeSpiral(s, p, i); }},
};

struct EndStateCase {
    Transition transition;
    std::size_t newStart;  // 0: a snapshot buffer, 2: a picture buffer
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndStateCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const EndStateCase& c, std::ostream* os) { *os << c.transition.name << " from index " << c.newStart; }

// WithParamInterface adds only the parameter, since the test base class already comes in through
// EffectsTest; TestWithParam would bring in a second one.
class TransitionEndStateTest : public EffectsTest, public ::testing::WithParamInterface<EndStateCase> {};

TEST_P(TransitionEndStateTest, ShowsTheWholePictureAndWritesOnlyTheScreen) {
    // The two buffers always have opposite layouts: newStart 0 gives oldStart 2, and newStart 2
    // gives oldStart 0. A transition that used one picture's index for the other would read the
    // wrong cells.
    const std::size_t newStart = GetParam().newStart, oldStart = 2 - newStart;
    const CellBuffer oldPicture = bufferOf(oldCells, oldStart), newPicture = bufferOf(newCells, newStart);
    ToolkitWatch watch(pc);
    // A real copy, taken before the run, because the bytes are compared with it afterwards.
    const auto memoryBefore = std::vector<std::uint8_t>(pc.machine.videoMemory().begin(), pc.machine.videoMemory().end());
    GetParam().transition.run(stage, oldPicture, oldStart, newPicture, newStart);
    expectPictureShown();
    // Display memory beyond the page shown (the other pages) is untouched.
    const auto memory = pc.machine.videoMemory();
    const auto page = pc.machine.displayedPage();
    // The page is a view into the same display memory, so the pointer difference is its byte
    // offset there. It is looked up after the run, which makes the bytes skipped below those of
    // the page on show at the end.
    const auto pageStart = static_cast<std::size_t>(page.data() - memory.data());
    for (std::size_t i = 0; i < memory.size(); ++i) {
        if (i >= pageStart && i < pageStart + page.size()) continue;
        ASSERT_EQ(memory[i], memoryBefore[i]) << "display memory byte " << i;
    }
    // Every rectangle handed to the toolkit lies on the screen, so nothing beyond the page is
    // touched either.
    for (const auto& call : watch.calls()) {
        // rfind with position 0 can match only at the very start, so this keeps PasteArea and
        // every routine whose name begins with "Scroll", and passes over the other calls.
        if (call.routine != "PasteArea" && call.routine.rfind("Scroll", 0) != 0) continue;
        const auto& a = call.args;
        // The first four arguments are read as top, left, bottom and right, counted from 1 with
        // both ends included. (1, 1, 25, 80) passes; (5, 10, 4, 30) fails because its top lies
        // below its bottom, so an empty rectangle is refused too.
        ASSERT_TRUE(a[0] >= 1 && a[0] <= a[2] && a[2] <= 25 && a[1] >= 1 && a[1] <= a[3] && a[3] <= 80)
            << call.routine << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3] << ")";
    }
}

// Pairs each of the sixteen transitions with both start indexes, which makes 32 cases.
std::vector<EndStateCase> endStateCases() {
    std::vector<EndStateCase> cases;
    for (const auto& t : kTransitions)
        for (const std::size_t start : {std::size_t{0}, std::size_t{2}}) cases.push_back({t, start});
    return cases;
}

// GoogleTest needs a unique name for each case, made of letters, digits and underscores. The
// suffix tells the two layouts of one transition apart, as in WipeDither_Snapshot and
// WipeDither_Picture.
INSTANTIATE_TEST_SUITE_P(AllSixteen, TransitionEndStateTest, ::testing::ValuesIn(endStateCases()), [](const auto& named) {
    return std::string(named.param.transition.name) + (named.param.newStart == 0 ? "_Snapshot" : "_Picture");
});

// The rectangle procedures on parts of the screen: the rectangle shows the picture, the rest of
// the screen is untouched.
struct RectangleCase {
    const char* name;
    // A plain function pointer is enough here, as both rectangle procedures have exactly this
    // signature and go into the table without a lambda.
    void (*run)(Stage&, std::int16_t, std::int16_t, std::int16_t, std::int16_t, const CellBuffer&, std::size_t);
    int top, left, bottom, right;
};

void PrintTo(const RectangleCase& c, std::ostream* os) {
    *os << c.name << "(" << c.top << ", " << c.left << ", " << c.bottom << ", " << c.right << ")";
}

class RectangleTransitionTest : public EffectsTest, public ::testing::WithParamInterface<RectangleCase> {};

TEST_P(RectangleTransitionTest, ChangesOnlyItsRectangle) {
    const auto& c = GetParam();
    // The coordinates are at most 80, so narrowing them to 16 bits loses nothing. The temporary
    // buffer lives until the call has returned.
    c.run(stage, static_cast<std::int16_t>(c.top), static_cast<std::int16_t>(c.left), static_cast<std::int16_t>(c.bottom),
          static_cast<std::int16_t>(c.right), bufferOf(newCells, 2), 2);
    const auto screen = pc.screenCells();
    for (int r = 1; r <= 25; ++r)
        for (int col = 1; col <= 80; ++col) {
            // Both edges belong to the rectangle: for 5, 10, 12, 30 the cell at row 5, column 10
            // must be new and the one at row 4, column 10 still old. That makes 8 rows of 21
            // columns, 168 new cells.
            const bool inside = r >= c.top && r <= c.bottom && col >= c.left && col <= c.right;
            ASSERT_EQ(at(screen, r, col), at(inside ? newCells : oldCells, r, col))
                << (inside ? "inside" : "outside") << " at row " << r << ", column " << col;
        }
}

// The parts include single cells, the bottom row alone, a full-width block down to the last row,
// and both odd and even widths: columns 20 to 60 have a middle column, columns 70 to 79 have none.
INSTANTIATE_TEST_SUITE_P(
    Parts, RectangleTransitionTest,
    ::testing::Values(RectangleCase{"WipeRandomCells", WipeRandomCells, 5, 10, 12, 30},
                      RectangleCase{"WipeRandomCells", WipeRandomCells, 7, 44, 7, 44},
                      RectangleCase{"WipeRandomCells", WipeRandomCells, 25, 1, 25, 80},
                      RectangleCase{"WipeFromCentre", WipeFromCentre, 10, 1, 25, 80},
                      RectangleCase{"WipeFromCentre", WipeFromCentre, 3, 20, 9, 60},
                      RectangleCase{"WipeFromCentre", WipeFromCentre, 12, 70, 20, 79},
                      RectangleCase{"WipeFromCentre", WipeFromCentre, 18, 40, 18, 40}),
    [](const auto& named) {
        const auto& c = named.param;
        // The procedure names repeat in the table, so the coordinates are what keeps the case
        // names unique, as in WipeRandomCells_5_10_12_30.
        return std::string(c.name) + "_" + std::to_string(c.top) + "_" + std::to_string(c.left) + "_" +
               std::to_string(c.bottom) + "_" + std::to_string(c.right);
    });

}  // namespace
}  // namespace vyn::test
