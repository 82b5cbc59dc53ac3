#pragma once
// An independent terminal emulator (libvterm) reading what the terminal host wrote, for tests:
// the screen it ends up showing, cell by cell, whether it is on the alternate screen, whether
// the cursor shows, and a snapshot of the alternate screen taken just before it is left.
#include <vterm.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/ShownCell.h"
#include "host/terminal/TerminalCapabilities.h"

namespace vyn::test {

struct VtermCell {
    char32_t character;  // the glyph; a blank as U+0020
    VTermColor foreground, background;
    bool underline;
    bool bold = false, reverse = false;
};

class VtermScreen {
public:
    VtermScreen(int rows, int columns);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void feed(std::string_view bytes);
    void resize(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    VtermCell cell(int row, int column) const;  // 0-based
    std::string rowText(int row) const;         // UTF-8
    bool contains(std::string_view utf8) const;
    // Every row, for failure messages.
    std::string text() const;
    bool altScreen() const { return altScreen_; }
    bool cursorVisible() const { return cursorVisible_; }
    int cursorRow() const;  // 0-based

    // The cells of the alternate screen as they were just before the last switch back to the
    // main screen (row after row).
    const std::optional<std::vector<VtermCell>>& lastAltScreen() const { return lastAlt_; }
    std::vector<VtermCell> cells() const;

private:
    static int onTermProp(VTermProp prop, VTermValue* value, void* self);
    void feedRaw(std::string_view bytes);

    VTerm* vt_;
    VTermScreen* screen_;
    VTermScreenCallbacks callbacks_{};
    int rows_, columns_;
    bool altScreen_ = false;
    bool cursorVisible_ = true;
    std::string carry_;  // bytes that may begin the leave-alternate-screen sequence
    std::optional<std::vector<VtermCell>> lastAlt_;
};

// How a terminal with 16 indexed colours numbers a PC colour (0 black, 1 red, ... 4 blue).
int terminalIndexOf(int pcColour);
// The entry of the 256-colour palette's cube or grey ramp nearest to `rgb`, found by trying
// them all.
int nearestOf256(Rgb rgb);

// What a terminal is expected to show of the PC's screen.
struct Showing {
    terminal::ColourDepth colours;
    bool utf8 = true;
};

// Whether `got` shows the cells of `frame` placed at (top, left): glyph, colours (24-bit,
// nearest of the 256, indexed as 16- and 8-colour terminals number them, bright through
// bold; without colour, light backgrounds in reverse video and bright foregrounds bold),
// underline; the foreground of blanks is not compared. Without UTF-8 a line-drawing character
// may show as any of the terminal's lines, a full block as a blank on its colour and anything
// else as plain ASCII. Cells where
// `alsoBlank` is set may show a blank instead (the off phase of a blink). Returns a
// description of the first difference, or an empty string.
std::string frameDifference(const std::vector<VtermCell>& got, int columns, const terminal::Frame& frame, int top,
                            int left, Showing showing, const std::vector<bool>& alsoBlank = {});

}  // namespace vyn::test
