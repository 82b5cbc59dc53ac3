#pragma once
// How a reader takes in one still of the text screen: the runs of words on each row (between
// the frames, blocks and shades of the pictures), the blocks they form (a panel's lines, a
// paragraph, a list), the block-letter logo, and the score zone of each song line of a
// PanelSight report. Pure functions of the screen's cells; the narration decides when a
// still has settled and what of it is new.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/AdapterProfile.h"

namespace vyn {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenColumns;

// The screen as read: each cell's character where one shows (a blank where nothing does:
// code 0, or a colour that hides it), and its attribute.
struct ReadableScreen {
    std::array<std::uint8_t, kScreenCells> characters{};
    std::array<std::uint8_t, kScreenCells> attributes{};

    std::uint8_t character(int row, int column) const { return characters[static_cast<std::size_t>(row * kScreenColumns + column)]; }
    // A row's characters as code page 437 text.
    std::string_view row(int r) const {
        return {reinterpret_cast<const char*>(characters.data()) + r * kScreenColumns, static_cast<std::size_t>(kScreenColumns)};
    }
    std::uint8_t attribute(int row, int column) const { return attributes[static_cast<std::size_t>(row * kScreenColumns + column)]; }
};

// The displayed page's 4000 bytes (character, attribute) as the monitor shows them. Blinking
// text counts as shown: its blink is not news. A shorter page reads as blanks past its end.
ReadableScreen readScreen(std::span<const std::uint8_t> page, Monitor monitor);

// Frame and box lines (code page 437 179-218), blocks, half blocks and shades: drawing, not
// writing. They end a run of words.
bool isDrawingCharacter(std::uint8_t code);
bool isFrameLine(std::uint8_t code);

// How a song line of a PanelSight report scored, as its colour says.
enum class ScoreZone { safe, borderline, poor };
std::string_view zoneWords(ScoreZone zone);

// A run of words on one row (0-based rows and columns).
struct ScreenPiece {
    int row;
    int first, last;  // its first and last character that is not a blank
    int left, right;  // what holds it: the columns between the drawing characters around it
    std::string codes;  // code page 437, columns first to last
    std::optional<ScoreZone> zone;
};

// Every run on the screen that holds a letter or a digit, row by row, left to right. Runs end at
// drawing characters and where two blanks of different coloured grounds meet (pieces of a
// puzzle side by side; a ground of black is the screen's, and parts nothing).
std::vector<ScreenPiece> readPieces(const ReadableScreen& screen);

// The pieces that are read together, each block in reading order, the blocks ordered by their
// first piece. Pieces on neighbouring rows go together when they share what holds them, or,
// outside frames, when they overlap; inside a frame the empty rows of a panel do not part its
// lines, while on the open screen an empty row ends a paragraph.
std::vector<std::vector<std::size_t>> groupBlocks(const ReadableScreen& screen, const std::vector<ScreenPiece>& pieces);

// The block-letter logo: at least eight rows in a row made only of lower half blocks and blanks
// (with the block letters written under it that belong to the same picture).
struct LogoArea {
    int top, bottom;  // rows
    int left;         // its first column
};
std::optional<LogoArea> findLogo(const ReadableScreen& screen);
inline constexpr std::string_view kLogoName = "VYN logo";

// PanelSight's report window: on the rows between the rule under the headings and the legend
// that names the three zones, every song line (a line in one of the legend's colours with at
// least three figures) gets the zone of its colour.
void markScoreZones(const ReadableScreen& screen, std::vector<ScreenPiece>& pieces);

// What a reader is given for a piece, in UTF-8: its characters, letter-spaced words closed up
// ("8 0 0 - 5 5 5" reads "800-555"; words three blanks apart stay apart), and the zone in
// words after a song line.
std::string spokenText(const ScreenPiece& piece);
std::string closeUpLetterSpacing(std::string_view codes);

// A block's lines as a reader takes them: lines of text, or a list of items ("1.  VYN Duduv
// Eroz", "A - View One Song Per Page Report", "1 = Unfamiliar"). The lines before the first
// item come first as text; a line indented under an item continues it.
struct ReadingPart {
    bool list;
    std::vector<std::string> lines;
    std::vector<std::size_t> pieces;  // the pieces it was read from
};
std::vector<ReadingPart> shapeBlock(const std::vector<ScreenPiece>& pieces, const std::vector<std::size_t>& block);
bool isListItem(std::string_view codes);

}  // namespace vyn
