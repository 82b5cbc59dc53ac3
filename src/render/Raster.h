#pragma once
// The PC's text screen as the adapter's monitor shows it, dot for dot: a pure function of the
// machine's state, so that the same screen at the same emulated time gives the same bytes.
//
//   Raster picture = renderRaster(machine, {.phosphor = Phosphor::amber});
//   picture.pixels[3 * (y * picture.width + x)] ... red, green, blue of dot (x, y)
//
// Colour and analog monochrome monitors show the VGA's text mode 3, monochrome adapters the
// VGA's mode 7 (both 720 x 400 in 9 x 16 cells; the console's fonts hold no code page 437 font
// of 14 dot rows for the MDA's own 720 x 350):
//   - the glyphs of the VGA font (render/VgaFont.h), eight dots wide; the ninth column repeats
//     the eighth for the line-drawing characters 0xC0-0xDF and is background otherwise;
//   - attribute bit 7 blinks the character (render/TextBlink.h), phase from emulated time;
//   - the monochrome underline on the cell's bottom dot row, all nine columns;
//   - the hardware cursor at the BIOS's cursor position of the active page, on the scan lines
//     of the BIOS's cursor shape, blinking, in the cell's foreground colour.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pc/Machine.h"
#include "render/TextColours.h"

namespace vyn {

struct RasterOptions {
    Phosphor phosphor = Phosphor::green;  // for a TTL monochrome monitor
    // The emulated time whose blink phases the picture shows; the machine's own time when
    // empty. A real-time host shows the wall clock's time while the machine waits for it.
    std::optional<Time> shownAt{};
};

struct Raster {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // red, green, blue per dot; row after row from the top
    bool operator==(const Raster&) const = default;
};

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;
inline constexpr int kRasterWidth = 80 * kCellWidth;   // 720
inline constexpr int kRasterHeight = 25 * kCellHeight;  // 400

Raster renderRaster(const Machine& machine, const RasterOptions& options = {});
// The text rows `firstRow` to `lastRow` (0-based) of `into`, a raster of the screen's size,
// made afresh: a host that shows the screen live remakes only the rows that changed.
void renderRasterRows(const Machine& machine, const RasterOptions& options, int firstRow, int lastRow, Raster& into);
// Whether a character of text row `row` (0-based) blinks.
bool rowBlinks(const Machine& machine, int row);

// Cells of the screen, 0-based and inclusive: rows top to bottom, columns left to right.
struct CellArea {
    int top, left, bottom, right;
    bool operator==(const CellArea&) const = default;
};
inline constexpr std::size_t kRasterCells = 80 * 25;

// The cells of `area` drawn afresh into `raster` (one renderRaster made): a live host redraws
// only what changed.
void renderRasterCells(const Machine& machine, const RasterOptions& options, CellArea area, Raster& raster);

// What decides each cell's dots at the moment the options name: its two bytes, whether its
// blink shows, the cursor's lines in it. Cells whose looks are equal are drawn alike, so a host
// that keeps the looks it drew knows which cells to draw again.
void cellLooks(const Machine& machine, const RasterOptions& options, std::span<std::uint32_t, kRasterCells> looks);

// The first emulated time after `after` at which the raster of an unchanged screen looks
// different (the cursor or a blinking character flips); kNever when nothing blinks. Hosts
// sleep until then.
Time nextRasterChange(const Machine& machine, Time after);

}  // namespace vyn
