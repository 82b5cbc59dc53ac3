// The live raster draws again only the cells that look different, says where they are, and
// is then always the raster the screen would give drawn whole.
#include <gtest/gtest.h>

#include <functional>

#include "pc/Machine.h"
#include "render/LiveRaster.h"
#include "render/TextBlink.h"

namespace vyn {
namespace {

struct LiveScreen {
    Machine machine;
    LiveRaster live;
    RasterOptions options;

    LiveScreen() { cursorShape(0x2000); }  // hidden until a case shows it
    void put(int row, int column, std::uint8_t code, std::uint8_t attribute, int page = 0) {
        auto memory = machine.videoMemoryForSetUp();
        const std::size_t at = 0x8000 + static_cast<std::size_t>(page) * 4096 + 2u * static_cast<std::size_t>(row * 80 + column);
        memory[at] = code;
        memory[at + 1] = attribute;
    }
    void cursorShape(std::uint16_t shape) { machine.pokeWord(bios::kDataSegment, bios::kCursorShape, shape); }
    void cursorAt(int row, int column) {
        Registers r;
        r.ax = 0x0200;
        r.dx = Registers::pair(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column));
        machine.int10(r);
    }
    void showPage(int page) {
        Registers r;
        r.ax = static_cast<std::uint16_t>(0x0500 | page);
        machine.int10(r);
    }
};

struct Change {
    const char* what;
    std::function<void(LiveScreen&)> before;  // the screen first drawn whole
    std::function<void(LiveScreen&)> change;
    std::vector<CellArea> drawn;
};

const std::vector<Change>& changes() {
    static const std::vector<Change> table{
        {"nothing", [](LiveScreen&) {}, [](LiveScreen&) {}, {}},
        {"one cell", [](LiveScreen&) {}, [](LiveScreen& s) { s.put(3, 5, 'A', 0x1F); }, {{3, 5, 3, 5}}},
        {"the same bytes written again", [](LiveScreen& s) { s.put(3, 5, 'A', 0x1F); },
         [](LiveScreen& s) { s.put(3, 5, 'A', 0x1F); }, {}},
        {"a new colour only", [](LiveScreen& s) { s.put(3, 5, 'A', 0x1F); }, [](LiveScreen& s) { s.put(3, 5, 'A', 0x4E); },
         {{3, 5, 3, 5}}},
        {"cells on neighbouring rows", [](LiveScreen&) {},
         [](LiveScreen& s) {
             s.put(7, 10, 'x', 0x07);
             s.put(8, 70, 'y', 0x07);
             s.put(8, 30, 'z', 0x07);
         },
         {{7, 10, 8, 70}}},
        {"cells on rows apart", [](LiveScreen&) {},
         [](LiveScreen& s) {
             s.put(2, 0, 'x', 0x07);
             s.put(20, 79, 'y', 0x07);
         },
         {{2, 0, 2, 0}, {20, 79, 20, 79}}},
        {"a blinking character's phase", [](LiveScreen& s) { s.put(12, 40, 'B', 0x8F); },
         [](LiveScreen& s) { s.machine.advanceTo(kBlinkHalfPeriod); }, {{12, 40, 12, 40}}},
        {"a still character as the blink turns", [](LiveScreen& s) { s.put(12, 40, 'B', 0x0F); },
         [](LiveScreen& s) { s.machine.advanceTo(kBlinkHalfPeriod); }, {}},
        {"the cursor's blink",
         [](LiveScreen& s) {
             s.cursorShape(0x0607);
             s.cursorAt(10, 10);
         },
         [](LiveScreen& s) { s.machine.advanceTo(kCursorBlinkHalfPeriod); }, {{10, 10, 10, 10}}},
        {"the cursor moving",
         [](LiveScreen& s) {
             s.cursorShape(0x0607);
             s.cursorAt(10, 10);
         },
         [](LiveScreen& s) { s.cursorAt(12, 40); }, {{10, 10, 10, 10}, {12, 40, 12, 40}}},
        {"the cursor's shape",
         [](LiveScreen& s) {
             s.cursorShape(0x0607);
             s.cursorAt(0, 79);
         },
         [](LiveScreen& s) { s.cursorShape(0x0007); }, {{0, 79, 0, 79}}},
        {"the cursor hidden",
         [](LiveScreen& s) {
             s.cursorShape(0x0607);
             s.cursorAt(24, 0);
         },
         [](LiveScreen& s) { s.cursorShape(0x2000); }, {{24, 0, 24, 0}}},
        {"another page shown, the same but for one cell", [](LiveScreen& s) { s.put(5, 6, 'P', 0x2A, 1); },
         [](LiveScreen& s) { s.showPage(1); }, {{5, 6, 5, 6}}},
        {"another phosphor", [](LiveScreen&) {}, [](LiveScreen& s) { s.options.phosphor = Phosphor::amber; },
         {{0, 0, 24, 79}}},
    };
    return table;
}

TEST(LiveRaster, TheFirstUpdateDrawsTheWholeScreen) {
    LiveScreen s;
    s.put(0, 0, 'A', 0x1F);
    EXPECT_EQ(s.live.update(s.machine), (std::vector<CellArea>{{0, 0, 24, 79}}));
    EXPECT_EQ(s.live.raster(), renderRaster(s.machine));
}

TEST(LiveRaster, DrawsAgainOnlyWhatLooksDifferentAndMatchesTheWholeRaster) {
    for (const Change& c : changes()) {
        SCOPED_TRACE(c.what);
        LiveScreen s;
        c.before(s);
        s.live.update(s.machine, s.options);
        c.change(s);
        EXPECT_EQ(s.live.update(s.machine, s.options), c.drawn);
        EXPECT_EQ(s.live.raster(), renderRaster(s.machine, s.options));
        EXPECT_TRUE(s.live.update(s.machine, s.options).empty()) << "drawn once only";
    }
}

// Cells, colours and the cursor changing at random, frame after frame: the kept raster is
// always the one drawn whole.
TEST(LiveRaster, ManyUpdatesInARowStayTheWholeRaster) {
    LiveScreen s;
    s.cursorShape(0x0607);
    s.live.update(s.machine);
    std::uint32_t seed = 7;
    for (int step = 0; step < 200; ++step) {
        seed = seed * 1103515245u + 12345u;
        const int row = static_cast<int>(seed >> 8) % 25, column = static_cast<int>(seed >> 16) % 80;
        s.put(row, column, static_cast<std::uint8_t>(seed >> 3), static_cast<std::uint8_t>(seed >> 11));
        if (step % 7 == 0) s.cursorAt(column % 25, row);
        s.machine.advanceTo(s.machine.now() + kUnitsPerSecond / 60);
        s.live.update(s.machine);
        ASSERT_EQ(s.live.raster(), renderRaster(s.machine)) << "step " << step;
    }
}

}  // namespace
}  // namespace vyn
