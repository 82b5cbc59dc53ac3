/*
 * Runs terminal output through libvterm and compares the cells it ends up with against a frame of
 * the PC's screen. Bytes enter through feed, which splits them at the sequence that leaves the
 * alternate screen so that the cells can be copied just before the switch; libvterm reports the
 * switch itself through a callback. The cells, in row order, then go to frameDifference, which
 * applies the rules of the given colour depth and stops at the first mismatch. Expected colour
 * indexes are computed here rather than taken from what was sent.
 */
#include "VtermScreen.h"

#include <sstream>

#include "pc/Cp437.h"

namespace vyn::test {
namespace {

// Only this exact sequence makes feed take a snapshot.
constexpr std::string_view kLeaveAlt = "\x1b[?1049l";

// The first byte carries the length and the top bits, and each later byte six more. U+2500 takes
// the three-byte branch and becomes E2 94 80.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string describe(const VTermColor& c) {
    std::ostringstream s;
    // The casts to int make the byte-sized fields print as numbers instead of characters.
    if (VTERM_COLOR_IS_INDEXED(&c)) s << "index " << int(c.indexed.idx);
    else s << "rgb " << int(c.rgb.red) << "," << int(c.rgb.green) << "," << int(c.rgb.blue);
    return s.str();
}

// The PC's colour number a look's colour is closest to.
int pcColourOf(Rgb rgb) { return terminal::nearestColour(rgb); }

long distance(Rgb a, int r, int g, int b) {
    return (a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - b) * (a.b - b);
}

// The index is read only once the colour is known to be indexed; a direct colour never matches,
// even if it looks the same.
bool indexIs(const VTermColor& got, int index) { return VTERM_COLOR_IS_INDEXED(&got) && got.indexed.idx == index; }

// Returns an empty string on a match, otherwise the name passed in and the colour found.
// foreground matters only without colour, where the cell must carry the terminal's own default for
// that side.
std::string colourDifference(const char* what, const VTermColor& got, Rgb wanted, terminal::ColourDepth depth,
                             bool foreground) {
    using terminal::ColourDepth;
    bool ok = false;
    switch (depth) {
    case ColourDepth::direct:
        ok = VTERM_COLOR_IS_RGB(&got) && got.rgb.red == wanted.r && got.rgb.green == wanted.g && got.rgb.blue == wanted.b;
        break;
    case ColourDepth::palette256: ok = indexIs(got, nearestOf256(wanted)); break;
    case ColourDepth::sixteen: ok = indexIs(got, terminalIndexOf(pcColourOf(wanted))); break;
    // The brightness bit is dropped: bright red, 12, becomes 4 and then index 1. frameDifference
    // checks a foreground's brightness through bold instead.
    case ColourDepth::eight: ok = indexIs(got, terminalIndexOf(pcColourOf(wanted) & 7)); break;
    case ColourDepth::none:
        ok = foreground ? VTERM_COLOR_IS_DEFAULT_FG(&got) : VTERM_COLOR_IS_DEFAULT_BG(&got);
        break;
    }
    return ok ? "" : std::string(what) + " " + describe(got);
}

// A light background (green, cyan, brown, light grey, and the bright colours but dark grey that
// a full block's background can be) is what a monochrome monitor lights.
bool lit(Rgb background) {
    const int c = pcColourOf(background);
    return c == 2 || c == 3 || c == 6 || c == 7 || c >= 9;
}

// This is Unicode's box-drawing block; the full block, U+2588, lies outside it.
bool lineDrawing(char32_t c) { return c >= 0x2500 && c <= 0x257F; }

}  // namespace

int terminalIndexOf(int pcColour) {
    // Blue is bit 0 and red bit 2 in a PC colour, and terminals have them the other way round, so
    // 1 and 4 swap, as do 3 and 6. The brightness bit is kept: 9 becomes 12.
    static constexpr int kIndex[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kIndex[pcColour & 7] + (pcColour & 8);
}

VtermScreen::VtermScreen(int rows, int columns) : rows_(rows), columns_(columns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // libvterm keeps the pointer to this table, so it is a member that lives as long as the
    // terminal. Without the enabling call below, libvterm would ignore switches to the alternate
    // screen.
    callbacks_.settermprop = &VtermScreen::onTermProp;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

int nearestOf256(Rgb rgb) {
    static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
    int best = 16;
    long bestDistance = -1;
    // The search starts at 16 because terminals differ in the first sixteen colours. Entries 16 to
    // 231 are the cube, so 196 is offset 180 with levels 5, 0, 0, or 255,0,0; 232 to 255 are greys
    // from 8 to 238.
    for (int i = 16; i < 256; ++i) {
        const int level = 8 + 10 * (i - 232);
        const long d = i < 232 ? distance(rgb, kLevels[(i - 16) / 36], kLevels[(i - 16) / 6 % 6], kLevels[(i - 16) % 6])
                               : distance(rgb, level, level, level);
        // The strict comparison keeps the lower index when two entries are equally near.
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int VtermScreen::onTermProp(VTermProp prop, VTermValue* value, void* self) {
    auto* s = static_cast<VtermScreen*>(self);
    if (prop == VTERM_PROP_ALTSCREEN) s->altScreen_ = value->boolean;
    if (prop == VTERM_PROP_CURSORVISIBLE) s->cursorVisible_ = value->boolean;
    return 1;
}

void VtermScreen::feedRaw(std::string_view bytes) {
    if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
}

void VtermScreen::feed(std::string_view bytes) {
    std::string data = carry_ + std::string(bytes);
    carry_.clear();
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = data.find(kLeaveAlt, pos);
        if (hit == std::string::npos) break;
        feedRaw(std::string_view(data).substr(pos, hit - pos));
        // Everything before the sequence has been fed by now and the switch has not, so these are
        // the last cells shown. When already on the main screen, a repeated sequence leaves the
        // earlier snapshot alone.
        if (altScreen_) lastAlt_ = cells();
        feedRaw(kLeaveAlt);
        pos = hit + kLeaveAlt.size();
    }
    // Keep back a tail that could be the start of the sequence, to see it whole next time.
    std::size_t keep = 0;
    // At most seven bytes are held back, one less than the sequence, and none that were already
    // fed. A chunk ending in ESC [ ? 1 0 keeps those five, and the next call puts them before its
    // own data.
    for (std::size_t n = std::min(kLeaveAlt.size() - 1, data.size() - pos); n > 0; --n)
        if (std::string_view(data).substr(data.size() - n) == kLeaveAlt.substr(0, n)) {
            keep = n;
            break;
        }
    feedRaw(std::string_view(data).substr(pos, data.size() - pos - keep));
    carry_ = data.substr(data.size() - keep);
}

void VtermScreen::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vt_, rows, columns);
}

VtermCell VtermScreen::cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
    // An empty cell comes from libvterm as character 0 and is turned into a space, so erased and
    // written blanks compare equal. Only the cell's first code point is kept.
    return {c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]), c.fg, c.bg, c.attrs.underline != 0, c.attrs.bold != 0,
            c.attrs.reverse != 0};
}

int VtermScreen::cursorRow() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

std::vector<VtermCell> VtermScreen::cells() const {
    std::vector<VtermCell> all;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) all.push_back(cell(r, c));
    return all;
}

std::string VtermScreen::rowText(int row) const {
    std::string text;
    for (int c = 0; c < columns_; ++c) text += utf8(cell(row, c).character);
    return text;
}

std::string VtermScreen::text() const {
    std::string all;
    for (int r = 0; r < rows_; ++r) all += rowText(r) + "\n";
    return all;
}

// Rows are searched one at a time, so text that wraps onto the next row is not found.
bool VtermScreen::contains(std::string_view text) const {
    for (int r = 0; r < rows_; ++r)
        if (rowText(r).find(text) != std::string::npos) return true;
    return false;
}

// The frame must lie wholly inside got, which holds rows of the given number of columns. With 100
// columns, top 2 and left 10, the frame's first cell is got[210].
std::string frameDifference(const std::vector<VtermCell>& got, int columns, const terminal::Frame& frame, int top,
                            int left, Showing showing, const std::vector<bool>& alsoBlank) {
    using terminal::ColourDepth;
    const bool mono = showing.colours == ColourDepth::none;
    for (int r = 0; r < terminal::kScreenRows; ++r)
        for (int c = 0; c < terminal::kScreenColumns; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * terminal::kScreenColumns + c);
            terminal::ShownCell want = frame[i];
            // Without UTF-8 a full block is a blank on its foreground's colour.
            if (!showing.utf8 && want.code == 0xDB) want = {' ', {want.look.foreground, want.look.foreground, false}};
            const VtermCell& have = got[static_cast<std::size_t>((top + r) * columns + left + c)];
            std::ostringstream where;
            where << "row " << r + 1 << " column " << c + 1 << ": ";
            // alsoBlank may be shorter than the frame or empty; cells beyond its end get no
            // allowance.
            const bool blankAllowed = i < alsoBlank.size() && alsoBlank[i] && have.character == U' ' && !have.underline;
            // Without colour a foreground in the background's colour does not show.
            const bool hidden = mono && !want.look.underline && pcColourOf(want.look.foreground) == pcColourOf(want.look.background);
            const char32_t glyph = hidden ? U' ' : cp437::toUnicode(want.code);
            bool glyphOk = have.character == glyph;
            // Without UTF-8, a line glyph must still appear as some line and any other non-ASCII
            // glyph as printable ASCII, while an ASCII glyph must match exactly.
            if (!showing.utf8 && !glyphOk) {
                if (lineDrawing(glyph)) glyphOk = lineDrawing(have.character);
                else glyphOk = glyph >= 0x80 && have.character >= 0x20 && have.character < 0x7F;
            }
            if (!glyphOk && !blankAllowed)
                return where.str() + "glyph U+" + std::to_string(have.character) + " instead of U+" + std::to_string(glyph);
            const bool blank = want.blank() || hidden;
            if (mono) {
                // Reverse video is checked on blanks too, since it shows there; bold is compared
                // only where a glyph shows and the cell is not reversed.
                const bool reverse = lit(want.look.background);
                if (have.reverse != reverse) return where.str() + (reverse ? "not in reverse video" : "in reverse video");
                if (!blank && !blankAllowed && !reverse && have.bold != (pcColourOf(want.look.foreground) >= 8))
                    return where.str() + (have.bold ? "bold" : "not bold");
            }
            // A background shows even behind a blank, so it is compared for all cells, whereas the
            // foreground below is skipped where nothing is drawn in it.
            if (const auto d = colourDifference("background", have.background, want.look.background, showing.colours, false); !d.empty())
                return where.str() + d;
            if (!blank && !blankAllowed) {
                if (const auto d = colourDifference("foreground", have.foreground, want.look.foreground, showing.colours, true);
                    !d.empty())
                    return where.str() + d;
                if (showing.colours == ColourDepth::eight && have.bold != (pcColourOf(want.look.foreground) >= 8))
                    return where.str() + "a bright foreground without bold, or bold without one";
            }
            if (have.underline != want.look.underline && !blankAllowed) return where.str() + "underline differs";
        }
    return "";
}

}  // namespace vyn::test
