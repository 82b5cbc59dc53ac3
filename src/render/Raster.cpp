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

}  // namespace

Raster renderRaster(const Machine& m, const RasterOptions& options) {
    Raster r{kRasterWidth, kRasterHeight, std::vector<std::uint8_t>(3u * kRasterWidth * kRasterHeight)};
    renderRasterRows(m, options, 0, kRows - 1, r);
    return r;
}

void renderRasterRows(const Machine& m, const RasterOptions& options, int firstRow, int lastRow, Raster& r) {
    const std::span<const std::uint8_t> page = m.displayedPage();
    const Monitor monitor = m.profile().monitor;
    const Time shownAt = options.shownAt.value_or(m.now());
    const bool blinkOn = blinkShown(shownAt);
    const CursorLines cursor = cursorLines(m, shownAt);
    // Each attribute's look, and its colours as lines of dots, worked out once: a screen uses a
    // few of them over and over.
    struct Look {
        CellLook cell;
        LineBytes foreground, background;
    };
    std::array<Look, 256> looks;
    std::array<bool, 256> known{};
    for (int row = std::max(firstRow, 0); row <= std::min(lastRow, kRows - 1); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const std::size_t cell = 2u * static_cast<std::size_t>(row * kColumns + column);
            const std::uint8_t code = cell < page.size() ? page[cell] : 0;
            const std::uint8_t attribute = cell + 1 < page.size() ? page[cell + 1] : 0;
            if (!known[attribute]) {
                const CellLook made = cellLook(attribute, monitor, options.phosphor, blinkOn);
                looks[attribute] = {made, repeated(made.foreground), repeated(made.background)};
                known[attribute] = true;
            }
            const CellLook& look = looks[attribute].cell;
            const bool lineDrawing = code >= 0xC0 && code <= 0xDF;
            const bool cursorHere = cursor.row == row && cursor.column == column;
            // The cursor shows in the foreground colour even where blink hides the character.
            const Rgb cursorColour = cursorHere ? cellLook(attribute, monitor, options.phosphor, true).foreground : Rgb{};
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

Time nextRasterChange(const Machine& m, Time after) {
    if (!(m.biosByte(bios::kCursorShape + 1) & kCursorHidden)) return nextCursorBlinkChange(after);
    const std::span<const std::uint8_t> page = m.displayedPage();
    for (std::size_t i = 1; i < page.size(); i += 2)
        if (page[i] & 0x80) return nextBlinkChange(after);
    return kNever;
}

}  // namespace vyn
