#pragma once
// Turns frames of the PC's screen into the bytes that bring a terminal from what it shows now
// to the new frame: a shadow of what the terminal shows, a damage range per row, only changed
// cells written, runs of blanks erased where that is shorter, the cheapest cursor move to each
// change, and colours, attributes and character sets sent only where the terminal's state
// differs. The screen sits centred in a larger terminal, on black. Pure: the caller sends the
// bytes, so that the same renderer serves a live terminal and a recording of one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/terminal/CursorMoves.h"
#include "host/terminal/Sgr.h"
#include "host/terminal/ShownCell.h"
#include "host/terminal/TerminalCapabilities.h"
#include "host/terminal/TerminalSize.h"

namespace vyn::terminal {

class FrameRenderer {
public:
    explicit FrameRenderer(TerminalCapabilities capabilities = TerminalCapabilities::xterm(),
                           TerminalSize size = {kScreenColumns, kScreenRows});

    // A new size, or a terminal whose contents and state are unknown (after a child program, a
    // suspension): the next frame clears it and draws everything.
    void resize(TerminalSize size);
    void invalidate();

    // The bytes for `frame`; empty when the terminal already shows it. A frame that changes
    // more than one row is wrapped in synchronized output (CSI ? 2026 h ... l), so that the
    // terminal shows it whole; a change within one row is a single write that cannot tear.
    // With `cursor`, the terminal's cursor is shown at that cell of the PC's screen (0-based)
    // when the frame is drawn; without, it is hidden.
    std::string render(const Frame& frame, std::optional<std::pair<int, int>> cursor = std::nullopt);
    // The notice for a terminal too small for the screen: the size needed, the size now and
    // what to do, then after a blank line `more` (lines of ASCII, such as the other ways to
    // see the show), centred. The next frame is drawn in full.
    std::string renderNotice(const std::vector<std::string>& more = {});

    TerminalSize size() const { return size_; }
    const TerminalCapabilities& capabilities() const { return capabilities_; }

    // What the terminal is sent, as the renderer sees it: a glyph (a code page 437 code on a
    // UTF-8 terminal; else an ASCII character, or kLineDrawn | a VT100 line-drawing name) and
    // the pen it is written with.
    struct Cell {
        static constexpr std::uint16_t kLineDrawn = 0x100;
        static constexpr std::uint16_t kUnknown = 0xFFFF;  // the terminal's cell is not known
        std::uint16_t glyph;
        Pen pen;
        bool blank() const { return glyph == ' ' && !pen.underline; }
        bool looksLike(const Cell& other) const;
    };
    Cell cellFor(const ShownCell& cell) const;

    // The terminal's state as far as writing cells goes.
    struct Pens {
        std::optional<Pen> pen;           // nullopt: unknown
        std::optional<bool> lineDrawing;  // the line-drawing set is in use; nullopt: unknown
    };
    // Writes `cell` at the cursor, with what it takes of SGR and character set changes first;
    // returns the bytes it took. `cellCost` says the same without writing.
    static std::size_t writeCell(std::string& out, Pens& state, const Cell& cell, const TerminalCapabilities& capabilities);
    static std::size_t cellCost(const Pens& state, const Cell& cell, const TerminalCapabilities& capabilities);

private:
    void clear(std::string& out);
    void moveTo(std::string& out, int row, int column);
    void write(std::string& out, const Cell& cell);
    // At a changed blank: erases the run of blanks from there, when that is shorter than
    // writing it; `next` becomes the first column (0-based, on the PC's screen) still to do.
    bool eraseIfShorter(std::string& out, int r, int c, int last, int& next);
    void renderRow(std::string& out, int r);
    Cell& shadow(int r, int c) { return shadow_[static_cast<std::size_t>(r * kScreenColumns + c)]; }
    const Cell& wanted(int r, int c) const { return wanted_[static_cast<std::size_t>(r * kScreenColumns + c)]; }
    bool changed(int r, int c) { return !wanted(r, c).looksLike(shadow(r, c)); }

    TerminalCapabilities capabilities_;
    TerminalSize size_;
    int top_ = 0, left_ = 0;  // where the screen sits, 0-based
    bool shadowValid_ = false;
    std::array<Cell, kScreenColumns * kScreenRows> shadow_{};
    std::array<Cell, kScreenColumns * kScreenRows> wanted_{};  // what lastFrame_ is sent as
    Frame lastFrame_{};
    bool lastFrameValid_ = false;
    std::array<bool, kScreenRows> rowsToLookAt_{};  // rows whose cells may differ from the shadow
    Pens pens_;
    std::optional<CursorPosition> cursor_;  // where the terminal's cursor is, when known
    bool cursorOn_ = false;                 // whether it shows (taking the terminal hides it)
};

// The rows of `frame` as lines of text in their colours, each ending in a new line with the
// pen reset: what stays on a terminal's main screen, and in its scrollback, after the show.
std::string printedRows(const Frame& frame, const TerminalCapabilities& capabilities);

}  // namespace vyn::terminal
