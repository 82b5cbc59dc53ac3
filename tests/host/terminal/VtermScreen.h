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

namespace vyn::test {

struct VtermCell {
    char32_t character;  // the glyph; a blank as U+0020
    VTermColor foreground, background;
    bool underline;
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

// Whether `got` shows the cells of `frame` placed at (top, left): glyph, colours (24-bit, or
// indexed as 16-colour terminals number them), underline; the foreground of blanks is not
// compared. Cells where `alsoBlank` is set may show a blank instead (the off phase of a blink).
// Returns a description of the first difference, or an empty string.
std::string frameDifference(const std::vector<VtermCell>& got, int columns, const terminal::Frame& frame, int top,
                            int left, bool truecolor, const std::vector<bool>& alsoBlank = {});

}  // namespace vyn::test
