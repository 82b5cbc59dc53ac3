#include "LowerBound.h"

#include <algorithm>
#include <optional>
#include <string>

#include "host/terminal/CursorMoves.h"
#include "host/terminal/FrameRenderer.h"
#include "pc/Cp437.h"

namespace vyn::bench {
namespace {

using terminal::FrameRenderer;
using Cell = FrameRenderer::Cell;

constexpr int kColumns = terminal::kScreenColumns;

std::size_t glyphBytes(const Cell& cell, const terminal::TerminalCapabilities& caps) {
    return caps.utf8 ? cp437::toUtf8(static_cast<std::uint8_t>(cell.glyph)).size() : 1;
}

std::size_t digits(int n) { return std::to_string(n).size(); }

}  // namespace

std::size_t lowerBoundBytes(const std::vector<terminal::Frame>& frames, const terminal::TerminalCapabilities& caps) {
    const FrameRenderer cells(caps);
    const bool erases = caps.backgroundErase || caps.colours == terminal::ColourDepth::none;
    // The terminal cleared to black first (its erase, four bytes).
    const Cell black = cells.cellFor({' ', {vgaColour(7), vgaColour(0), false}});
    std::vector<Cell> before(terminal::kScreenColumns * terminal::kScreenRows, erases ? black : Cell{Cell::kUnknown, {}});
    std::optional<terminal::CursorPosition> cursor;
    std::optional<terminal::Pen> pen;
    std::size_t total = 4 + terminal::sgrLength(std::nullopt, black.pen, caps.colours);
    pen = black.pen;
    for (const terminal::Frame& frame : frames) {
        std::vector<Cell> now(frame.size());
        for (std::size_t i = 0; i < frame.size(); ++i) now[i] = cells.cellFor(frame[i]);
        for (int r = 0; r < terminal::kScreenRows; ++r) {
            const auto at = [&](int c) { return static_cast<std::size_t>(r * kColumns + c); };
            const auto changed = [&](int c) { return !now[at(c)].looksLike(before[at(c)]); };
            for (int c = 0; c < kColumns;) {
                if (!changed(c)) {
                    ++c;
                    continue;
                }
                int end = c;
                while (end < kColumns && changed(end)) ++end;
                // To the run: the cheapest move, or the unchanged cells since the last run.
                std::size_t move = terminal::cheapestMoveLength(cursor, {r + 1, c + 1}, caps.moves);
                if (cursor && cursor->row == r + 1 && cursor->column <= c + 1) {
                    std::size_t rewrite = 0;
                    for (int k = cursor->column - 1; k < c; ++k) rewrite += glyphBytes(now[at(k)], caps);
                    move = std::min(move, rewrite);
                }
                total += move;
                // The run: its characters, or an erase where it is all one blank.
                std::size_t write = 0;
                for (int k = c; k < end; ++k) write += glyphBytes(now[at(k)], caps);
                const bool blankRun = std::all_of(now.begin() + static_cast<long>(at(c)), now.begin() + static_cast<long>(at(end)),
                                                  [&](const Cell& x) { return x.blank() && x.looksLike(now[at(c)]); });
                if (erases && blankRun && (caps.ech || caps.el))
                    write = std::min(write, end == kColumns && caps.el ? 3 : caps.ech ? 3 + (end - c == 1 ? 0 : digits(end - c)) : write);
                total += write;
                // The colours: a change wherever the pen must differ from the last.
                for (int k = c; k < end; ++k) {
                    terminal::Pen wanted = now[at(k)].pen;
                    if (now[at(k)].blank() && pen) {
                        wanted.foreground = pen->foreground;
                        wanted.bold = pen->bold;
                    }
                    if (!pen || !(*pen == wanted)) total += terminal::sgrLength(pen, wanted, caps.colours);
                    pen = wanted;
                }
                cursor = terminal::CursorPosition{r + 1, std::min(end + 1, kColumns)};
                c = end;
            }
        }
        before = std::move(now);
    }
    return total;
}

}  // namespace vyn::bench
