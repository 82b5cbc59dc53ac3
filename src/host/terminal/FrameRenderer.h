#pragma once
// Turns frames of the PC's screen into the bytes that bring a terminal from what it shows now
// to the new frame: a shadow of the last frame, a damage range per row, only changed cells
// written, and cursor moves and colour changes only where the terminal's state differs. The
// screen sits centred in a larger terminal, on black. Pure: the caller sends the bytes.
#include <optional>
#include <string>

#include "host/terminal/Sgr.h"
#include "host/terminal/ShownCell.h"
#include "host/terminal/TerminalSize.h"

namespace vyn::terminal {

class FrameRenderer {
public:
    explicit FrameRenderer(ColourDepth depth, TerminalSize size = {kScreenColumns, kScreenRows});

    // A new size, or a terminal whose contents and state are unknown (after a child program, a
    // suspension): the next frame clears it and draws everything.
    void resize(TerminalSize size);
    void invalidate();

    // The bytes for `frame`, wrapped in synchronized output (CSI ? 2026 h ... l) so that the
    // terminal shows the frame whole; empty when the terminal already shows it.
    std::string render(const Frame& frame);
    // The notice for a terminal too small for the screen: the size needed and the size now,
    // centred. The next frame is drawn in full.
    std::string renderNotice();

    TerminalSize size() const { return size_; }

private:
    struct Cursor {
        int row, column;  // 1-based terminal coordinates
    };

    void clear(std::string& out);
    static void appendMove(std::string& out, const std::optional<Cursor>& from, int row, int column);
    void appendCell(std::string& out, std::optional<Look>& pen, const ShownCell& cell) const;
    void moveTo(std::string& out, int row, int column);
    void writeCell(std::string& out, const ShownCell& cell);

    ColourDepth depth_;
    TerminalSize size_;
    bool shadowValid_ = false;
    Frame shadow_{};
    std::optional<Look> pen_;        // the terminal's current colours, when known
    std::optional<Cursor> cursor_;  // where the terminal's cursor is, when known
};

}  // namespace vyn::terminal
