#include "VtermScreen.h"

#include <sstream>

#include "pc/Cp437.h"

namespace vyn::test {
namespace {

constexpr std::string_view kLeaveAlt = "\x1b[?1049l";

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
    if (VTERM_COLOR_IS_INDEXED(&c)) s << "index " << int(c.indexed.idx);
    else s << "rgb " << int(c.rgb.red) << "," << int(c.rgb.green) << "," << int(c.rgb.blue);
    return s.str();
}

bool colourIs(const VTermColor& got, Rgb wanted, bool truecolor) {
    if (truecolor)
        return VTERM_COLOR_IS_RGB(&got) && got.rgb.red == wanted.r && got.rgb.green == wanted.g && got.rgb.blue == wanted.b;
    return VTERM_COLOR_IS_INDEXED(&got) && got.indexed.idx == terminalIndexOf(terminal::nearestColour(wanted));
}

}  // namespace

int terminalIndexOf(int pcColour) {
    static constexpr int kIndex[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kIndex[pcColour & 7] + (pcColour & 8);
}

VtermScreen::VtermScreen(int rows, int columns) : rows_(rows), columns_(columns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = &VtermScreen::onTermProp;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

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
        if (altScreen_) lastAlt_ = cells();
        feedRaw(kLeaveAlt);
        pos = hit + kLeaveAlt.size();
    }
    // Keep back a tail that could be the start of the sequence, to see it whole next time.
    std::size_t keep = 0;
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
    return {c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]), c.fg, c.bg, c.attrs.underline != 0};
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

bool VtermScreen::contains(std::string_view text) const {
    for (int r = 0; r < rows_; ++r)
        if (rowText(r).find(text) != std::string::npos) return true;
    return false;
}

std::string frameDifference(const std::vector<VtermCell>& got, int columns, const terminal::Frame& frame, int top,
                            int left, bool truecolor, const std::vector<bool>& alsoBlank) {
    for (int r = 0; r < terminal::kScreenRows; ++r)
        for (int c = 0; c < terminal::kScreenColumns; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * terminal::kScreenColumns + c);
            const terminal::ShownCell& want = frame[i];
            const VtermCell& have = got[static_cast<std::size_t>((top + r) * columns + left + c)];
            std::ostringstream where;
            where << "row " << r + 1 << " column " << c + 1 << ": ";
            const char32_t glyph = cp437::toUnicode(want.code);
            const bool blankAllowed = i < alsoBlank.size() && alsoBlank[i] && have.character == U' ' && !have.underline;
            if (have.character != glyph && !blankAllowed)
                return where.str() + "glyph U+" + std::to_string(have.character) + " instead of U+" + std::to_string(glyph);
            if (!colourIs(have.background, want.look.background, truecolor))
                return where.str() + "background " + describe(have.background);
            if (!want.blank() && !blankAllowed && !colourIs(have.foreground, want.look.foreground, truecolor))
                return where.str() + "foreground " + describe(have.foreground);
            if (have.underline != want.look.underline && !blankAllowed) return where.str() + "underline differs";
        }
    return "";
}

}  // namespace vyn::test
