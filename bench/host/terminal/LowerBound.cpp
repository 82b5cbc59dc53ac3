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
                // A run of changes of one kind: blanks of one look, or anything else.
                const auto sameKind = [&](int k) {
                    const Cell& a = now[at(k)];
                    const Cell& b = now[at(c)];
                    return a.blank() == b.blank() && (!a.blank() || a.looksLike(b));
                };
                int end = c;
                while (end < kColumns && changed(end) && sameKind(end)) ++end;
                // To the run: the cheapest move, or the unchanged cells since the last run.
                std::size_t move = terminal::cheapestMoveLength(cursor, {r + 1, c + 1}, caps.moves);
                if (cursor && cursor->row == r + 1 && cursor->column <= c + 1) {
                    std::size_t rewrite = 0;
                    for (int k = cursor->column - 1; k < c; ++k) rewrite += glyphBytes(now[at(k)], caps);
                    move = std::min(move, rewrite);
                }
                total += move;
                // The run: its characters, or an erase where it is all one blank: as far as the
                // blanks of that look reach, so that one erase may cover several runs.
                std::size_t write = 0;
                for (int k = c; k < end; ++k) write += glyphBytes(now[at(k)], caps);
                const bool blankRun = std::all_of(now.begin() + static_cast<long>(at(c)), now.begin() + static_cast<long>(at(end)),
                                                  [&](const Cell& x) { return x.blank() && x.looksLike(now[at(c)]); });
                if (erases && blankRun && (caps.ech || caps.el)) {
                    int reach = end;
                    while (reach < kColumns && now[at(reach)].blank() && now[at(reach)].looksLike(now[at(c)])) ++reach;
                    const std::size_t erase = reach == kColumns && caps.el ? 3 : caps.ech ? 3 + (reach - c == 1 ? 0 : digits(reach - c)) : write;
                    // Against writing blanks straight through to the last change it covers.
                    int lastChanged = c;
                    for (int k = c; k < reach; ++k)
                        if (changed(k)) lastChanged = k;
                    if (erase < static_cast<std::size_t>(lastChanged - c + 1)) {
                        terminal::Pen wanted = now[at(c)].pen;
                        if (pen) {
                            wanted.foreground = pen->foreground;
                            wanted.bold = pen->bold;
                        }
                        total += erase + terminal::sgrLength(pen, wanted, caps.colours);
                        pen = wanted;
                        cursor = terminal::CursorPosition{r + 1, c + 1};
                        c = reach;
                        continue;
                    }
                }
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
