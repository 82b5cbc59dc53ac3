#include "host/terminal/FrameRenderer.h"

#include <algorithm>
#include <vector>

#include "pc/Cp437.h"

namespace vyn::terminal {
namespace {

constexpr std::string_view kBeginFrame = "\x1b[?2026h";
constexpr std::string_view kEndFrame = "\x1b[?2026l";

const Look kNormal{vgaColour(7), vgaColour(0), false};

std::string number(int n) { return std::to_string(n); }

}  // namespace

FrameRenderer::FrameRenderer(ColourDepth depth, TerminalSize size) : depth_(depth), size_(size) {}

void FrameRenderer::resize(TerminalSize size) {
    size_ = size;
    invalidate();
}

void FrameRenderer::invalidate() {
    shadowValid_ = false;
    pen_.reset();
    cursor_.reset();
}

// The whole terminal black, and the shadow with it: cells that are black blanks need no
// writing afterwards.
void FrameRenderer::clear(std::string& out) {
    appendSgr(out, pen_, kNormal, depth_);
    pen_ = kNormal;
    out += "\x1b[2J";
    shadow_.fill(ShownCell{0x20, kNormal});
    shadowValid_ = true;
}

void FrameRenderer::appendMove(std::string& out, const std::optional<Cursor>& from, int row, int column) {
    const auto sequence = [&out](int n, char final) {
        out += "\x1b[";
        if (n != 1) out += number(n);
        out += final;
    };
    if (from && from->row == row) {
        if (from->column == column) return;
        if (column > from->column) sequence(column - from->column, 'C');
        else if (column == 1) out += '\r';
        else sequence(column, 'G');
    } else if (column == 1) {
        sequence(row, 'H');
    } else {
        out += "\x1b[";
        out += number(row);
        out += ';';
        out += number(column);
        out += 'H';
    }
}

void FrameRenderer::moveTo(std::string& out, int row, int column) {
    appendMove(out, cursor_, row, column);
    cursor_ = Cursor{row, column};
}

void FrameRenderer::appendCell(std::string& out, std::optional<Look>& pen, const ShownCell& cell) const {
    Look wanted = cell.look;
    // A blank shows no foreground: keep whatever foreground the pen has.
    if (cell.blank() && pen) wanted.foreground = pen->foreground;
    appendSgr(out, pen, wanted, depth_);
    pen = wanted;
    out += cp437::toUtf8(cell.code);
}

void FrameRenderer::writeCell(std::string& out, const ShownCell& cell) {
    appendCell(out, pen_, cell);
    // Auto-wrap is off, so the cursor stays in the last column; wherever a terminal really
    // leaves it there, the next move is absolute.
    if (!cursor_ || cursor_->column >= size_.columns) cursor_.reset();
    else ++cursor_->column;
}

std::string FrameRenderer::render(const Frame& frame) {
    std::string out;
    if (!shadowValid_) clear(out);
    const int top = (size_.rows - kScreenRows) / 2;
    const int left = (size_.columns - kScreenColumns) / 2;
    for (int r = 0; r < kScreenRows; ++r) {
        const auto cell = [&](int c) -> const ShownCell& { return frame[static_cast<std::size_t>(r * kScreenColumns + c)]; };
        const auto changed = [&](int c) { return !looksSame(cell(c), shadow_[static_cast<std::size_t>(r * kScreenColumns + c)]); };
        // The row's damage range.
        int first = 0;
        while (first < kScreenColumns && !changed(first)) ++first;
        if (first == kScreenColumns) continue;
        int last = kScreenColumns - 1;
        while (!changed(last)) --last;

        const int row = top + r + 1;
        moveTo(out, row, left + first + 1);
        for (int c = first; c <= last;) {
            if (!changed(c)) {
                // An unchanged run inside the range: jump over it, unless writing it again is
                // shorter than the jump.
                int end = c;
                while (!changed(end)) ++end;
                std::string jump, rewrite;
                appendMove(jump, cursor_, row, left + end + 1);
                std::optional<Look> pen = pen_;
                for (int k = c; k < end && rewrite.size() < jump.size(); ++k) appendCell(rewrite, pen, cell(k));
                if (rewrite.size() < jump.size()) {
                    for (; c < end; ++c) writeCell(out, cell(c));
                } else {
                    moveTo(out, row, left + end + 1);
                    c = end;
                }
                continue;
            }
            writeCell(out, cell(c));
            shadow_[static_cast<std::size_t>(r * kScreenColumns + c)] = cell(c);
            ++c;
        }
    }
    if (out.empty()) return out;
    return std::string(kBeginFrame) + out + std::string(kEndFrame);
}

std::string FrameRenderer::renderNotice() {
    invalidate();
    std::string out(kBeginFrame);
    clear(out);
    // Lines as glyphs, so that they can be cut to the width without splitting a character.
    const std::vector<std::vector<std::string>> lines = [this] {
        const auto glyphs = [](std::string_view text) {
            std::vector<std::string> g;
            for (const char ch : text) g.push_back(ch == '*' ? std::string("\u00D7") : std::string(1, ch));
            return g;
        };
        return std::vector<std::vector<std::string>>{
            glyphs("The show needs a terminal of " + number(kScreenColumns) + " * " + number(kScreenRows)),
            glyphs("(this one is " + number(size_.columns) + " * " + number(size_.rows) + ")"),
        };
    }();
    const int shown = std::min<int>(static_cast<int>(lines.size()), size_.rows);
    const int top = std::max(0, (size_.rows - shown) / 2);
    for (int i = 0; i < shown; ++i) {
        const auto& line = lines[static_cast<std::size_t>(i)];
        const int width = std::min<int>(static_cast<int>(line.size()), size_.columns);
        out += "\x1b[";
        out += number(top + i + 1);
        out += ';';
        out += number(std::max(0, (size_.columns - width) / 2) + 1);
        out += 'H';
        for (int k = 0; k < width; ++k) out += line[static_cast<std::size_t>(k)];
    }
    out += kEndFrame;
    // The notice is not a frame: the screen is drawn afresh once it fits again.
    shadowValid_ = false;
    cursor_.reset();
    return out;
}

}  // namespace vyn::terminal
