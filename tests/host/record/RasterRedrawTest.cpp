// The raster a recording keeps from frame to frame is, at every look, the raster drawn afresh:
// through the show's own changes, and through each thing that redraws more than the rows
// whose cells changed (another page, the cursor moved while it shows, a blink phase).
#include <gtest/gtest.h>

#include "app/Program.h"
#include "host/headless/HeadlessHost.h"
#include "host/record/RasterRedraw.h"
#include "script/Show.h"

namespace vyn::test {
namespace {

constexpr std::size_t kPage0 = 0x8000;

void putCell(Machine& m, std::size_t page, int row, int column, std::uint8_t ch, std::uint8_t attribute) {
    auto memory = m.videoMemoryForSetUp();
    const std::size_t at = page + 2 * static_cast<std::size_t>(row * 80 + column);
    memory[at] = ch;
    memory[at + 1] = attribute;
}

Registers call(std::uint16_t ax, std::uint16_t dx = 0) {
    Registers r;
    r.ax = ax;
    r.dx = dx;
    return r;
}

TEST(RasterRedraw, DrawsOnlyChangedRowsAndEverythingWhenThePictureAsAWholeMoved) {
    Machine m;
    RasterRedraw redraw;
    // The cursor's start line in the BIOS's data: bit 5 hides it.
    const auto cursorStart = [&](std::uint8_t line) { m.poke(bios::kDataSegment, bios::kCursorShape + 1, line); };
    cursorStart(0x20);
    const struct {
        const char* what;
        std::function<void()> change;
        int rows;  // the rows drawn again
    } steps[] = {
        {"the first look", [] {}, 25},
        {"nothing changed", [] {}, 0},
        {"a cell in row 4", [&] { putCell(m, kPage0, 4, 10, 'A', 0x1E); }, 1},
        {"cells in rows 0 and 24", [&] { putCell(m, kPage0, 0, 0, 'B', 0x2F); putCell(m, kPage0, 24, 79, 'C', 0x4F); }, 2},
        {"the hidden cursor moved", [&] { m.int10(call(0x0200, 0x0C20)); }, 0},
        {"the cursor shown", [&] { cursorStart(0x06); }, 25},
        {"the shown cursor moved", [&] { m.int10(call(0x0200, 0x0D21)); }, 25},
        {"half a second later (the cursor blinks)", [&] { m.advanceTo(m.now() + kUnitsPerSecond / 2); }, 25},
        {"the cursor hidden again", [&] { cursorStart(0x20); }, 25},
        {"a blinking cell", [&] { putCell(m, kPage0, 12, 40, 'D', 0x8E); }, 1},
        {"the blink's phase turned", [&] { m.advanceTo(m.now() + kUnitsPerSecond / 2); }, 25},
        {"page 1 shown", [&] { m.int10(call(0x0501)); }, 25},
        {"a cell on page 1", [&] { putCell(m, kPage0 + 4096, 7, 7, 'E', 0x70); }, 1},
        {"a cell on page 0, not shown", [&] { putCell(m, kPage0, 8, 8, 'F', 0x70); }, 0},
    };
    for (const auto& s : steps) {
        s.change();
        const Raster& kept = redraw.update(m);
        EXPECT_TRUE(kept == renderRaster(m)) << s.what;
        EXPECT_EQ(redraw.rowsDrawn(), s.rows) << s.what;
    }
}

// At ten looks a second, from the title to the closing's dialling.
class EveryLook final : public FrameObserver {
public:
    Time nextLook() const override { return next_; }
    void look(const Machine& m) override {
        while (m.now() >= next_) next_ += kUnitsPerSecond / 10;
        ++looks;
        if (!(redraw_.update(m) == renderRaster(m))) ++different;
        partial += redraw_.rowsDrawn() < 25;
    }
    void sceneStarted(const Machine&, std::string_view) override {}
    int looks = 0, different = 0, partial = 0;

private:
    Time next_ = 0;
    RasterRedraw redraw_;
};

TEST(RasterRedraw, KeepsTheShowsRasterThroughItsScenes) {
    Machine machine(defaultAdapterProfile(), 9 * 3600.0);
    HeadlessHost host({parseScript("wait 1 key Enter waitfor \"* VYN INFORMATION MENU *\" wait 4 key 1 wait 20 key Q "
                                   "waitfor \"8 0 0 - 5 5 5 - 0 1 9 9\" wait 1"),
                       1200, true});
    EveryLook every;
    machine.attach(host);
    Subscription looking;
    const ProgramOutcome outcome = runProgram(machine, {}, [](Demo& demo) { RunShow(demo); }, [&] { looking = machine.observe(every); });
    ASSERT_EQ(outcome.exitCode, ExitCode::ok) << outcome.message;
    EXPECT_GT(every.looks, 800);
    EXPECT_EQ(every.different, 0);
    EXPECT_GT(every.partial, every.looks / 4) << "most looks should draw only a part";
}

}  // namespace
}  // namespace vyn::test
