// The raster dot for dot: a glyph of the VGA font, the ninth column, blink in both phases, the
// hardware cursor, the monochrome monitor's attributes and the scaling for files and windows.
#include <gtest/gtest.h>

#include "pc/Machine.h"
#include "render/Raster.h"
#include "render/RasterScale.h"
#include "render/TextBlink.h"
#include "render/VgaFont.h"

namespace vyn {
namespace {

// The raster tests write characters and attributes into an emulated machine's video memory, move
// its clock to a chosen time, render the screen and compare single dots or whole cells. Screen
// holds the machine and the cursor shape, and hides the cursor at first so that it does not
// disturb tests of other things. The scaling tests work on a raster, rendered or built by hand,
// and compare the result with means worked out in the test or with a scaling of the whole. Rows
// and columns count from 0 here.
constexpr Rgb kBlack{0, 0, 0}, kBlue{0x00, 0x00, 0xAA}, kYellow{0xFF, 0xFF, 0x55}, kWhite{0xFF, 0xFF, 0xFF};

Rgb dotAt(const Raster& r, int x, int y) {
    // Three bytes a dot, rows from the top with no padding: at 720 wide, dot (5, 1) starts at byte
    // 3 * 725 = 2175. Nothing checks the range, so x and y must lie inside the raster.
    const std::size_t i = 3u * static_cast<std::size_t>(y * r.width + x);
    return {r.pixels[i], r.pixels[i + 1], r.pixels[i + 2]};
}

// The cell's 9 x 16 dots as text: '#' foreground, '.' background, '?' anything else.
std::vector<std::string> cellDots(const Raster& r, int row, int column, Rgb foreground, Rgb background) {
    std::vector<std::string> lines;
    for (int y = 0; y < kCellHeight; ++y) {
        std::string line;
        for (int x = 0; x < kCellWidth; ++x) {
            const Rgb d = dotAt(r, column * kCellWidth + x, row * kCellHeight + y);
            // The foreground is tested first, so with equal colours the whole cell reads as '#'.
            // The monochrome test counts on that for invisible text.
            line += d == foreground ? '#' : d == background ? '.' : '?';
        }
        lines.push_back(line);
    }
    return lines;
}

// A machine with helpers that write to it directly. The shape has to be set before cursorAt, which
// is what passes it on to the machine.
struct Screen {
    explicit Screen(const AdapterProfile& profile = defaultAdapterProfile()) : machine(profile) { hideCursor(); }
    void put(int row, int column, std::uint8_t code, std::uint8_t attribute) {
        auto memory = machine.videoMemoryForSetUp();
        // The offset is counted from address 0xB0000, so a display segment of 0xB000 starts at 0
        // and one of 0xB800 at 0x8000. A cell takes two bytes, the character first: row 2, column
        // 3 lies 2 * 163 = 326 bytes further on.
        const std::size_t at = static_cast<std::size_t>(machine.profile().displaySegment()) * 16 - 0xB0000 +
                               2u * static_cast<std::size_t>(row * 80 + column);
        memory[at] = code;
        memory[at + 1] = attribute;
    }
    void cursorAt(int row, int column) {
        Registers r;
        // Function 2 of interrupt 10h sets the cursor position, with the row in DH and the column
        // in DL.
        r.ax = 0x0200;
        r.dx = Registers::pair(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column));
        machine.int10(r);
        // The shape goes straight into the BIOS data area, so the renderer meets exactly the word
        // under test, odd ones included.
        machine.pokeWord(bios::kDataSegment, bios::kCursorShape, shape);
    }
    // Bit 5 of the start line, 0x2000 in the word, turns the cursor off.
    void hideCursor() { machine.pokeWord(bios::kDataSegment, bios::kCursorShape, 0x2000); }
    Raster at(Time t, RasterOptions options = {}) {
        // The machine itself is moved on, so the tests ask for times that stay equal or rise.
        machine.advanceTo(t);
        return renderRaster(machine, options);
    }
    Machine machine;
    std::uint16_t shape = 0;
};

// 'A' of the VGA font, in the light of its 8 x 16 cell plus the ninth column.
const std::vector<std::string> kLetterA{
    ".........", ".........", "...#.....", "..###....", ".##.##...", "##...##..", "##...##..", "#######..",
    "##...##..", "##...##..", "##...##..", "##...##..", ".........", ".........", ".........", "........."};

TEST(Raster, IsTheVgaTextModeSize) {
    Screen s;
    const Raster r = s.at(0);
    EXPECT_EQ(r.width, 720);
    EXPECT_EQ(r.height, 400);
    EXPECT_EQ(r.pixels.size(), 720u * 400u * 3u);
}

TEST(Raster, DrawsTheGlyphInItsColours) {
    Screen s;
    s.put(2, 3, 'A', 0x1E);  // yellow on blue
    const Raster r = s.at(0);
    EXPECT_EQ(cellDots(r, 2, 3, kYellow, kBlue), kLetterA);
    // Its neighbours are the power-on blanks, light grey on black.
    EXPECT_EQ(dotAt(r, 2 * kCellWidth + 8, 2 * kCellHeight + 7), kBlack);
}

struct NinthColumnCase {
    std::uint8_t code;
    bool repeatsEighth;
};

TEST(Raster, TheNinthColumnRepeatsTheEighthOnlyForLineDrawing) {
    // The cases stand on both sides of the rule: codes from 0xC0 to 0xDF carry on into the ninth
    // column so that lines join, while shading, the underscore and 0xEC leave a gap.
    const NinthColumnCase cases[] = {{0xC0, true},  {0xC4, true},  {0xCD, true}, {0xDA, true}, {0xDB, true},
                                     {0xDF, true},  {0xB0, false}, {0xB2, false}, {'_', false}, {0xEC, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        Screen s;
        s.put(0, 0, c.code, 0x0F);
        const auto dots = cellDots(s.at(0), 0, 0, kWhite, kBlack);
        bool eighthEverSet = false;
        for (int y = 0; y < kCellHeight; ++y) {
            // A glyph row is one byte with the leftmost dot in the highest bit, so the lowest bit
            // is the eighth dot.
            const bool eighth = raster::kVgaFont[static_cast<std::size_t>(c.code * raster::kGlyphRows + y)] & 1;
            eighthEverSet = eighthEverSet || eighth;
            EXPECT_EQ(dots[static_cast<std::size_t>(y)][7], eighth ? '#' : '.');
            EXPECT_EQ(dots[static_cast<std::size_t>(y)][8], c.repeatsEighth && eighth ? '#' : '.') << "row " << y;
        }
        // If the eighth dot were dark in every row, the ninth would be dark with or without the
        // rule, and the case would pass for nothing.
        EXPECT_TRUE(eighthEverSet) << "a case that shows nothing of the rule";
    }
}

TEST(Raster, BlinkShowsAndHidesTheCharacterFromEmulatedTime) {
    Screen s;
    s.put(0, 0, 'A', 0x9E);  // yellow on blue, blinking
    const std::vector<std::string> blank(16, ".........");
    EXPECT_EQ(cellDots(s.at(0), 0, 0, kYellow, kBlue), kLetterA);
    // The character shows from 0 up to the last unit before the half period and is gone from the
    // half period itself, so both sides of the edge are tested.
    EXPECT_EQ(cellDots(s.at(kBlinkHalfPeriod - 1), 0, 0, kYellow, kBlue), kLetterA);
    EXPECT_EQ(cellDots(s.at(kBlinkHalfPeriod), 0, 0, kYellow, kBlue), blank);
    EXPECT_EQ(cellDots(s.at(2 * kBlinkHalfPeriod), 0, 0, kYellow, kBlue), kLetterA);
    // A host may show a time the machine has not reached yet.
    EXPECT_EQ(cellDots(s.at(2 * kBlinkHalfPeriod, {.shownAt = 3 * kBlinkHalfPeriod}), 0, 0, kYellow, kBlue), blank);
    // 16 frames of 70 Hz each way.
    EXPECT_NEAR(toSeconds(kBlinkHalfPeriod), 16.0 / 70, 1e-9);
}

struct CursorCase {
    const char* adapter;
    std::uint16_t shape;  // as the BIOS keeps it: start line high, end line low
    // A cursor that lights nothing is written as 0 to -1, a range no row falls into. That covers a
    // start below the end (0x0706) and the off bit (0x2607).
    int first, last;      // the dot rows it lights in a 16-row cell
};

TEST(Raster, TheCursorLightsItsScanLinesAndBlinks) {
    const CursorCase cases[] = {
        {"vga", 0x0607, 13, 14}, {"vga", 0x0007, 0, 14}, {"vga", 0x0001, 0, 1},
        {"mda", 0x0B0C, 13, 14}, {"vga", 0x0706, 0, -1}, {"vga", 0x2607, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.adapter) + " shape " + std::to_string(c.shape));
        Screen s(*findAdapterProfile(c.adapter));
        s.shape = c.shape;
        // A blank under the cursor leaves the cell dark, so each lit dot comes from the cursor,
        // drawn in the attribute's foreground colour.
        s.put(4, 10, ' ', 0x07);
        s.cursorAt(4, 10);
        // The next change ends the running half and one more half period leads to an even one.
        // From time 0 this gives two half periods.
        const Time on = nextCursorBlinkChange(s.machine.now()) + kCursorBlinkHalfPeriod;  // an even half: shown
        const Rgb lit = c.adapter == std::string("mda") ? Rgb{0x00, 0xAA, 0x00} : Rgb{0xAA, 0xAA, 0xAA};
        const auto shown = cellDots(s.at(on), 4, 10, lit, kBlack);
        for (int y = 0; y < kCellHeight; ++y)
            EXPECT_EQ(shown[static_cast<std::size_t>(y)], y >= c.first && y <= c.last ? "#########" : ".........") << "row " << y;
        const auto hidden = cellDots(s.at(on + kCursorBlinkHalfPeriod), 4, 10, lit, kBlack);
        EXPECT_EQ(hidden, std::vector<std::string>(16, "........."));
    }
}

struct MonochromeCase {
    std::uint8_t attribute;
    // The colours the attribute should come out in. For reverse they are swapped, and for
    // invisible text both are black.
    Rgb foreground, background;
    bool underline, characterShown;
};

TEST(Raster, AMonochromeMonitorShowsIntensityUnderlineReverseAndInvisible) {
    constexpr Rgb normal{0x00, 0xAA, 0x00}, bright{0x55, 0xFF, 0x55};
    // Attributes are not read as colour pairs here: 0x1E, yellow on blue on a colour monitor, is
    // plain bright text on black, and a low part of 1 means underline.
    const MonochromeCase cases[] = {
        {0x07, normal, kBlack, false, true}, {0x0F, bright, kBlack, false, true}, {0x01, normal, kBlack, true, true},
        {0x09, bright, kBlack, true, true},  {0x70, kBlack, normal, false, true}, {0x00, kBlack, kBlack, false, false},
        {0x1E, bright, kBlack, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.attribute));
        Screen s(*findAdapterProfile("mda"));
        s.put(0, 0, 'A', c.attribute);
        const auto dots = cellDots(s.at(0), 0, 0, c.foreground, c.background);
        std::vector<std::string> wanted = c.characterShown ? kLetterA : std::vector<std::string>(16, ".........");
        // The underline fills the last of the 16 rows over all nine dots, so it replaces that row
        // of the glyph.
        if (c.underline) wanted[15] = "#########";
        if (c.foreground == c.background) {
            for (const auto& line : dots) EXPECT_EQ(line, "#########");
        } else {
            EXPECT_EQ(dots, wanted);
        }
    }
}

TEST(Raster, ThePhosphorColoursTheMonochromeScreen) {
    Screen s(*findAdapterProfile("hercules"));
    // 0xDB is the full block, so the cell's first dot already has the foreground colour. The two
    // attributes give normal and bright.
    s.put(0, 0, 0xDB, 0x07);
    s.put(0, 1, 0xDB, 0x0F);
    const Raster amber = s.at(0, {.phosphor = Phosphor::amber});
    EXPECT_EQ(dotAt(amber, 0, 0), (Rgb{0xC0, 0x78, 0x00}));
    EXPECT_EQ(dotAt(amber, kCellWidth, 0), (Rgb{0xFF, 0xB0, 0x00}));
    const Raster white = s.at(0, {.phosphor = Phosphor::white});
    EXPECT_EQ(dotAt(white, 0, 0), (Rgb{0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(dotAt(white, kCellWidth, 0), kWhite);
    // A colour monitor has no phosphor to choose.
    Screen colour;
    colour.put(0, 0, 0xDB, 0x0E);
    EXPECT_EQ(dotAt(colour.at(0, {.phosphor = Phosphor::amber}), 0, 0), kYellow);
}

TEST(Raster, NothingBlinkingMeansNoChangeToWaitFor) {
    Screen s;
    // Five units into the fourth half period, in which a blinking character is hidden. The next
    // change is therefore the start of the fifth, at 4 half periods.
    const Time later = 3 * kBlinkHalfPeriod + 5;
    EXPECT_EQ(nextRasterChange(s.machine, later), kNever);
    s.put(0, 0, 'A', 0x87);
    EXPECT_EQ(nextRasterChange(s.machine, later), 4 * kBlinkHalfPeriod);
    s.shape = 0x0607;
    s.cursorAt(0, 0);
    // The cursor blinks with a half period of its own and changes before the character does, so
    // the nearer of the two times has to win.
    EXPECT_EQ(nextRasterChange(s.machine, later), 7 * kCursorBlinkHalfPeriod);
}

// A raster with one row of its own colour above rows that are all alike, so that any mixing shows
// only where the two meet.
Raster twoRows(Rgb top, Rgb rest, int width, int height) {
    Raster r{width, height, std::vector<std::uint8_t>(3u * static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = y == 0 ? top : rest;
            const std::size_t i = 3u * static_cast<std::size_t>(y * width + x);
            r.pixels[i] = c.r;
            r.pixels[i + 1] = c.g;
            r.pixels[i + 2] = c.b;
        }
    return r;
}

TEST(RasterScale, IntegerScaleRepeatsEveryDot) {
    Screen s;
    s.put(0, 0, 'A', 0x1E);
    const Raster r = s.at(0);
    const Raster big = scaleRaster(r, {.scale = 3});
    ASSERT_EQ(big.width, 2160);
    ASSERT_EQ(big.height, 1200);
    // 27 by 48 dots are the first cell at three times its size. Each is traced back to its source
    // by whole division.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 27; ++x) ASSERT_EQ(dotAt(big, x, y), dotAt(r, x / 3, y / 3)) << x << "," << y;
}

// Every row at 4:3 is the mean of the rows it covers, weighted by their overlap and rounded to
// the nearest, whatever the dots: rows of random dots, some repeated, against the means worked
// out here one by one.
TEST(RasterScale, AspectMeansAreExactForAnyRows) {
    Raster r{720, 400, std::vector<std::uint8_t>(3u * 720 * 400)};
    // A fixed seed gives the same dots on every run. The sum wraps in 32 bits as intended, and the
    // byte comes from the upper half, as the low bits of such a generator vary poorly.
    std::uint32_t seed = 1;
    for (int y = 0; y < r.height; ++y) {
        std::uint8_t* row = &r.pixels[3u * 720 * static_cast<std::size_t>(y)];
        // Rows 2, 7, 12 and so on repeat the one above. Row 0 is never among them, so the copy
        // does not reach before the buffer.
        if (y % 5 == 2) {  // like the row above, as most rows of a text screen are
            std::copy_n(row - 3 * 720, 3 * 720, row);
            continue;
        }
        for (int k = 0; k < 3 * 720; ++k) row[k] = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    }
    const Raster tall = scaleRaster(r, {.scale = 1, .aspect = true});
    for (int j = 0; j < 540; ++j) {
        // Both scales are whole numbers, as 400 * 540 units span the picture either way. Target
        // row 1 covers units 400 to 800 and source row 0 covers 0 to 540, an overlap of 140.
        const int from = j * 400, to = from + 400;  // in 400ths of a target row, 540ths of a source row
        // Testing every 97th byte keeps this quick. 97 leaves 1 when divided by 3, so the samples
        // take turns among red, green and blue.
        for (int k = 0; k < 3 * 720; k += 97) {
            // Starting at 200, half the total weight of 400, makes the whole division below round
            // to the nearest.
            int sum = 200;
            for (int i = from / 540; i < 400 && i * 540 < to; ++i)
                sum += (std::min(to, (i + 1) * 540) - std::max(from, i * 540)) * r.pixels[3u * 720 * i + k];
            ASSERT_EQ(tall.pixels[3u * 720 * j + k], sum / 400) << "row " << j << ", byte " << k;
        }
    }
}

TEST(RasterScale, AspectStretchesRowsByTheirOverlap) {
    // 720 x 400 to 720 x 540: target row 1 covers 140/400 of source row 0 and 260/400 of row 1.
    const Raster r = twoRows(kBlack, kWhite, 720, 400);
    const Raster tall = scaleRaster(r, {.scale = 1, .aspect = true});
    ASSERT_EQ(tall.width, 720);
    ASSERT_EQ(tall.height, 540);
    // Target row 0 covers units 0 to 400, all inside source row 0, so no white reaches it.
    EXPECT_EQ(dotAt(tall, 0, 0), kBlack);
    EXPECT_EQ(dotAt(tall, 5, 1), (Rgb{166, 166, 166}));  // (260 * 255 + 200) / 400
    // Target row 2 starts at unit 800, past the end of source row 0 at 540, so it is pure white.
    EXPECT_EQ(dotAt(tall, 719, 2), kWhite);
    EXPECT_EQ(dotAt(tall, 0, 539), kWhite);
    const Raster twice = scaleRaster(r, {.scale = 2, .aspect = true});
    EXPECT_EQ(twice.width, 1440);
    EXPECT_EQ(twice.height, 1080);
}

TEST(RasterScale, RemakingTheChangedRowsGivesTheWholeScaling) {
    // The scalings are 4:3 at one and three times the size, where a target row may mix two source
    // rows, and a plain doubling, where none does.
    for (const RasterScaling scaling : {RasterScaling{1, true}, RasterScaling{3, true}, RasterScaling{2, false}}) {
        SCOPED_TRACE(std::to_string(scaling.scale) + (scaling.aspect ? " 4:3" : ""));
        Screen s;
        s.put(3, 3, 'A', 0x1E);
        const Raster before = s.at(0);
        // The picture must already hold the scaling of the old raster, because rescaleRows touches
        // only part of it.
        Raster picture = scaleRaster(before, scaling);
        s.put(7, 40, 0xDB, 0x0C);
        s.put(8, 41, 'g', 0x4F);
        const Raster after = s.at(0);
        // The changed range is in source rows with its last row included: text rows 7 and 8 are
        // dot rows 112 to 143.
        const RowRange made = rescaleRows(after, scaling, {7 * kCellHeight, 9 * kCellHeight - 1}, picture);
        EXPECT_EQ(picture, scaleRaster(after, scaling));
        // Only the rows those source rows reach were made.
        EXPECT_LE(made.first, 7 * kCellHeight * scaledHeight(after, scaling) / after.height);
        // At 4:3 and scale 1 the target rows must take in 151 (112 * 540 / 400) through 193, one
        // before 144 * 540 / 400 = 194.
        EXPECT_GE(made.last + 1, 9 * kCellHeight * scaledHeight(after, scaling) / after.height);
        // Fewer than three text rows may be made for the two that changed, which fails if the
        // whole picture is simply scaled again.
        EXPECT_LT(made.last - made.first, 3 * kCellHeight * scaledHeight(after, scaling) / after.height);
    }
}

}  // namespace
}  // namespace vyn
