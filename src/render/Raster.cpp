#include "render/Raster.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "render/CellLook.h"
#include "render/TextBlink.h"
#include "render/VgaFont.h"

namespace vyn {
namespace {

constexpr int kColumns = 80, kRows = 25;
constexpr std::uint8_t kCursorHidden = 0x20;  // bit 5 of the start line turns the cursor off

struct CursorLines {
    int row = -1, column = -1;
    int first = 0, last = -1;  // dot rows of the cell; none when last < first
};

// The BIOS keeps the shape in the numbering of the adapter it was made for: 8 scan lines on a
// colour controller (6-7 the underline), 14 on a monochrome one (11-12). The VGA's cursor
// emulation moves the lower lines down to the same place in its 16-line cells, 13 and 14.
int emulatedLine(int line, bool monochromeController) {
    if (line < 4) return line;
    return std::min(line + (monochromeController ? 2 : 7), kCellHeight - 1);
}

CursorLines cursorLines(const Machine& m, Time shownAt) {
    CursorLines c;
    const std::uint8_t start = m.biosByte(bios::kCursorShape + 1), end = m.biosByte(bios::kCursorShape);
    if ((start & kCursorHidden) || !cursorShown(shownAt)) return c;
    const std::uint8_t page = m.biosByte(bios::kActivePage) & 7;
    const std::uint16_t position = m.biosWord(static_cast<std::uint16_t>(bios::kCursorPositions + 2 * page));
    c.row = position >> 8;
    c.column = position & 0xFF;
    const bool mono = m.profile().monochromeController();
    c.first = emulatedLine(start & 0x1F, mono);
    c.last = emulatedLine(end & 0x1F, mono);
    return c;
}

void putDot(std::uint8_t* dot, Rgb colour) {
    dot[0] = colour.r;
    dot[1] = colour.g;
    dot[2] = colour.b;
}

// A cell's nine dots of one line are 27 bytes: the foreground's where the pattern (leftmost dot
// in bit 8) has a 1, the background's elsewhere, put together a word at a time through a mask
// per pattern.
constexpr int kLineBytes = 3 * kCellWidth;
using LineBytes = std::array<std::uint8_t, 32>;

constexpr std::array<LineBytes, 512> makeDotMasks() {
    std::array<LineBytes, 512> masks{};
    for (unsigned pattern = 0; pattern < 512; ++pattern)
        for (int x = 0; x < kCellWidth; ++x)
            if (pattern >> (kCellWidth - 1 - x) & 1)
                for (int b = 0; b < 3; ++b) masks[pattern][static_cast<std::size_t>(3 * x + b)] = 0xFF;
    return masks;
}
constexpr std::array<LineBytes, 512> kDotMasks = makeDotMasks();

LineBytes repeated(Rgb colour) {
    LineBytes line{};
    for (int x = 0; x < kCellWidth; ++x) putDot(line.data() + 3 * x, colour);
    return line;
}

void putLine(std::uint8_t* out, const LineBytes& foreground, const LineBytes& background, unsigned pattern) {
    const LineBytes& mask = kDotMasks[pattern];
    for (int w = 0; w < 24; w += 8) {
        std::uint64_t f, b, m;
        std::memcpy(&f, foreground.data() + w, 8);
        std::memcpy(&b, background.data() + w, 8);
        std::memcpy(&m, mask.data() + w, 8);
        const std::uint64_t dots = (f & m) | (b & ~m);
        std::memcpy(out + w, &dots, 8);
    }
    for (int i = 24; i < kLineBytes; ++i) out[i] = static_cast<std::uint8_t>((foreground[i] & mask[i]) | (background[i] & ~mask[i]));
}


// What every cell of the picture at one moment depends on besides its own two bytes.
struct Moment {
    std::span<const std::uint8_t> page;
    Monitor monitor;
    Phosphor phosphor;
    bool blinkOn;
    CursorLines cursor;
};

Moment momentOf(const Machine& m, const RasterOptions& options) {
    const Time shownAt = options.shownAt.value_or(m.now());
    return {m.displayedPage(), m.profile().monitor, options.phosphor, blinkShown(shownAt), cursorLines(m, shownAt)};
}

std::uint8_t byteAt(std::span<const std::uint8_t> page, std::size_t at) { return at < page.size() ? page[at] : 0; }

}  // namespace

Raster renderRaster(const Machine& m, const RasterOptions& options) {
    Raster r{kRasterWidth, kRasterHeight, std::vector<std::uint8_t>(3u * kRasterWidth * kRasterHeight)};
    renderRasterCells(m, options, {0, 0, kRows - 1, kColumns - 1}, r);
    return r;
}

void renderRasterRows(const Machine& m, const RasterOptions& options, int firstRow, int lastRow, Raster& r) {
    renderRasterCells(m, options, {firstRow, 0, lastRow, kColumns - 1}, r);
}

void renderRasterCells(const Machine& m, const RasterOptions& options, CellArea area, Raster& r) {
    const Moment moment = momentOf(m, options);
    const CursorLines& cursor = moment.cursor;
    // Each attribute's look, and its colours as lines of dots, worked out once: a screen uses a
    // few of them over and over.
    struct Look {
        CellLook cell;
        LineBytes foreground, background;
    };
    std::array<Look, 256> looks;
    std::array<bool, 256> known{};
    for (int row = std::max(area.top, 0); row <= std::min(area.bottom, kRows - 1); ++row) {
        for (int column = std::max(area.left, 0); column <= std::min(area.right, kColumns - 1); ++column) {
            const std::size_t cell = 2u * static_cast<std::size_t>(row * kColumns + column);
            const std::uint8_t code = byteAt(moment.page, cell);
            const std::uint8_t attribute = byteAt(moment.page, cell + 1);
            if (!known[attribute]) {
                const CellLook made = cellLook(attribute, moment.monitor, moment.phosphor, moment.blinkOn);
                looks[attribute] = {made, repeated(made.foreground), repeated(made.background)};
                known[attribute] = true;
            }
            const CellLook& look = looks[attribute].cell;
            const bool lineDrawing = code >= 0xC0 && code <= 0xDF;
            const bool cursorHere = cursor.row == row && cursor.column == column;
            // The cursor shows in the foreground colour even where blink hides the character.
            const Rgb cursorColour = cursorHere ? cellLook(attribute, moment.monitor, moment.phosphor, true).foreground : Rgb{};
            std::uint8_t* out = &r.pixels[3u * static_cast<std::size_t>(row * kCellHeight * kRasterWidth + column * kCellWidth)];
            for (int y = 0; y < kCellHeight; ++y, out += 3u * kRasterWidth) {
                if (cursorHere && y >= cursor.first && y <= cursor.last) {
                    for (int x = 0; x < kCellWidth; ++x) putDot(out + 3 * x, cursorColour);
                    continue;
                }
                unsigned dots = 0;
                if (look.characterShown) {
                    const unsigned glyphRow = raster::kVgaFont[static_cast<std::size_t>(code * raster::kGlyphRows + y)];
                    dots = glyphRow << 1 | (lineDrawing ? (glyphRow & 1) : 0);  // nine dots, leftmost in bit 8
                    if (look.underline && y == kCellHeight - 1) dots = 0x1FF;
                }
                putLine(out, looks[attribute].foreground, looks[attribute].background, dots);
            }
        }
    }
}

bool rowBlinks(const Machine& m, int row) {
    const std::span<const std::uint8_t> page = m.displayedPage();
    for (std::size_t i = 2u * static_cast<std::size_t>(row * kColumns) + 1; i < std::min(page.size(), 2u * static_cast<std::size_t>((row + 1) * kColumns)); i += 2)
        if (page[i] & 0x80) return true;
    return false;
}

void cellLooks(const Machine& m, const RasterOptions& options, std::span<std::uint32_t, kRasterCells> looks) {
    const Moment moment = momentOf(m, options);
    for (std::size_t i = 0; i < kRasterCells; ++i) {
        const std::uint32_t code = byteAt(moment.page, 2 * i), attribute = byteAt(moment.page, 2 * i + 1);
        std::uint32_t look = code | attribute << 8;
        if ((attribute & 0x80) && moment.blinkOn) look |= 1u << 16;
        const CursorLines& c = moment.cursor;
        if (c.last >= c.first && static_cast<std::size_t>(c.row) == i / kColumns && static_cast<std::size_t>(c.column) == i % kColumns)
            look |= 1u << 17 | static_cast<std::uint32_t>(c.first) << 18 | static_cast<std::uint32_t>(c.last) << 22;
        looks[i] = look;
    }
}

Time nextRasterChange(const Machine& m, Time after) {
    if (!(m.biosByte(bios::kCursorShape + 1) & kCursorHidden)) return nextCursorBlinkChange(after);
    const std::span<const std::uint8_t> page = m.displayedPage();
    for (std::size_t i = 1; i < page.size(); i += 2)
        if (page[i] & 0x80) return nextBlinkChange(after);
    return kNever;
}

}  // namespace vyn
