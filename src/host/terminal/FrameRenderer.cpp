#include "host/terminal/FrameRenderer.h"

#include <algorithm>
#include <vector>

#include "host/terminal/Cp437Fallback.h"
#include "pc/Cp437.h"

namespace vyn::terminal {
namespace {

constexpr std::string_view kBeginFrame = "\x1b[?2026h";
constexpr std::string_view kEndFrame = "\x1b[?2026l";

const Look kNormal{vgaColour(7), vgaColour(0), false};

std::string number(int n) { return std::to_string(n); }

std::string countedSequence(int n, char final) {
    std::string s = "\x1b[";
    if (n != 1) s += number(n);
    s += final;
    return s;
}

// The pen a cell is written with: a blank shows no foreground, so it keeps the one there is.
Pen penToWrite(const std::optional<Pen>& current, const FrameRenderer::Cell& cell) {
    Pen wanted = cell.pen;
    if (cell.blank() && current) {
        wanted.foreground = current->foreground;
        wanted.bold = current->bold;
    }
    return wanted;
}

std::size_t glyphLength(std::uint16_t glyph, const TerminalCapabilities& caps) {
    return caps.utf8 ? cp437::toUtf8(static_cast<std::uint8_t>(glyph)).size() : 1;
}

std::size_t charsetSwitch(const FrameRenderer::Pens& state, std::uint16_t glyph, const TerminalCapabilities& caps,
                          std::string* out) {
    if (caps.utf8) return 0;
    const bool drawn = (glyph & FrameRenderer::Cell::kLineDrawn) != 0;
    if (state.lineDrawing == drawn) return 0;
    const std::string& s = drawn ? caps.enterLineDrawing : caps.exitLineDrawing;
    if (out) *out += s;
    return s.size();
}

}  // namespace

bool FrameRenderer::Cell::looksLike(const Cell& other) const {
    if (glyph == kUnknown || other.glyph == kUnknown) return false;
    if (blank() && other.blank()) return pen.background == other.pen.background && pen.reverse == other.pen.reverse;
    return glyph == other.glyph && pen == other.pen;
}

FrameRenderer::Cell FrameRenderer::cellFor(const ShownCell& shown) const {
    const TerminalCapabilities& caps = capabilities_;
    // Without UTF-8 the full block is drawn as what it is, a blank on the foreground's colour;
    // without colour that is reverse video where the colour is lit, as a light background.
    if (!caps.utf8 && fillsCell(shown.code))
        return {' ', penFor(Look{shown.look.foreground, shown.look.foreground, false}, caps.colours)};
    Cell cell{shown.code, penFor(shown.look, caps.colours)};
    if (showsOnlyBackground(shown, caps.colours)) cell.glyph = ' ';
    if (!caps.utf8) {
        const auto drawn = lineDrawingFor(static_cast<std::uint8_t>(cell.glyph));
        const char sent = drawn ? caps.lineDrawing[static_cast<std::size_t>(*drawn)] : 0;
        if (sent != 0 && !caps.enterLineDrawing.empty())
            cell.glyph = static_cast<std::uint16_t>(Cell::kLineDrawn | static_cast<std::uint8_t>(sent));
        else
            cell.glyph = static_cast<std::uint8_t>(asciiStandIn(static_cast<std::uint8_t>(cell.glyph)));
    }
    // A blank is a blank whatever glyph stands for it.
    if (cell.glyph == 0) cell.glyph = ' ';
    return cell;
}

std::size_t FrameRenderer::writeCell(std::string& out, Pens& state, const Cell& cell, const TerminalCapabilities& caps) {
    const std::size_t before = out.size();
    const Pen pen = penToWrite(state.pen, cell);
    appendSgr(out, state.pen, pen, caps.colours);
    state.pen = pen;
    charsetSwitch(state, cell.glyph, caps, &out);
    if (caps.utf8) {
        out += cp437::toUtf8(static_cast<std::uint8_t>(cell.glyph));
    } else {
        state.lineDrawing = (cell.glyph & Cell::kLineDrawn) != 0;
        out += static_cast<char>(cell.glyph & 0x7F);
    }
    return out.size() - before;
}

std::size_t FrameRenderer::cellCost(const Pens& state, const Cell& cell, const TerminalCapabilities& caps) {
    return sgrLength(state.pen, penToWrite(state.pen, cell), caps.colours) + charsetSwitch(state, cell.glyph, caps, nullptr) +
           glyphLength(cell.glyph, caps);
}

FrameRenderer::FrameRenderer(TerminalCapabilities capabilities, TerminalSize size)
    : capabilities_(std::move(capabilities)) {
    resize(size);
}

void FrameRenderer::resize(TerminalSize size) {
    size_ = size;
    top_ = std::max(0, (size_.rows - kScreenRows) / 2);
    left_ = std::max(0, (size_.columns - kScreenColumns) / 2);
    invalidate();
}

void FrameRenderer::invalidate() {
    shadowValid_ = false;
    pens_ = {};
    cursor_.reset();
    cursorOn_ = false;
}

// The whole terminal black, and the shadow with it where erasing fills with the background
// (or where there is no colour, so that an erased cell is a plain blank): cells that are
// black blanks need no writing afterwards.
void FrameRenderer::clear(std::string& out) {
    const Pen normal = penFor(kNormal, capabilities_.colours);
    appendSgr(out, pens_.pen, normal, capabilities_.colours);
    pens_.pen = normal;
    out += "\x1b[2J";
    const bool erasedBlack = capabilities_.backgroundErase || capabilities_.colours == ColourDepth::none;
    shadow_.fill(erasedBlack ? Cell{' ', normal} : Cell{Cell::kUnknown, normal});
    shadowValid_ = true;
}

void FrameRenderer::moveTo(std::string& out, int row, int column) {
    appendCheapestMove(out, cursor_, {row, column}, capabilities_.moves);
    cursor_ = CursorPosition{row, column};
}

void FrameRenderer::write(std::string& out, const Cell& cell) {
    writeCell(out, pens_, cell, capabilities_);
    // Auto-wrap is off, so the cursor stays in the last column; wherever a terminal really
    // leaves it there, the next move is absolute.
    if (!cursor_ || cursor_->column >= size_.columns) cursor_.reset();
    else ++cursor_->column;
}

bool FrameRenderer::eraseIfShorter(std::string& out, int r, int c, int last, int& next) {
    const TerminalCapabilities& caps = capabilities_;
    const Cell& first = wanted(r, c);
    if (!first.blank() || !cursor_) return false;
    // Erasing fills with the background (bce), or, without colour, leaves a plain blank.
    const bool fills = caps.colours == ColourDepth::none ? !first.pen.reverse : caps.backgroundErase;
    if (!fills || (!caps.ech && !caps.el)) return false;
    int end = c;  // the blanks of one background from c on, changed or not
    while (end < kScreenColumns && wanted(r, end).blank() && wanted(r, end).looksLike(first)) ++end;
    int lastChanged = c;
    for (int k = c; k < end && k <= last; ++k)
        if (changed(r, k)) lastChanged = k;
    int after = lastChanged + 1;  // the next change in the row, if any
    while (after <= last && !changed(r, after)) ++after;

    // EL reaches the terminal's last column: only where that is the screen's, or where the
    // margin it also erases is black as well.
    const Pen normal = penFor(kNormal, caps.colours);
    const bool toRowEnd = end == kScreenColumns && (left_ + kScreenColumns == size_.columns || first.pen.background == normal.background);
    std::string erase;
    if (caps.el && toRowEnd) erase = "\x1b[K";
    else if (caps.ech) erase = countedSequence(end - c, 'X');
    else return false;

    const int row = top_ + r + 1;
    const auto moveCost = [&](int fromColumn) {
        return after <= last ? cheapestMoveLength(CursorPosition{row, left_ + fromColumn + 1}, {row, left_ + after + 1}, caps.moves) : 0;
    };
    const Pen pen = penToWrite(pens_.pen, first);
    const std::size_t eraseCost = sgrLength(pens_.pen, pen, caps.colours) + erase.size() + moveCost(c);
    // Writing: the blanks up to the last change, one byte each, the SGR once.
    const std::size_t writeCost = sgrLength(pens_.pen, pen, caps.colours) + charsetSwitch(pens_, ' ', caps, nullptr) +
                                  static_cast<std::size_t>(lastChanged - c + 1) + moveCost(lastChanged + 1);
    if (eraseCost >= writeCost) return false;
    appendSgr(out, pens_.pen, pen, caps.colours);
    pens_.pen = pen;
    out += erase;
    for (int k = c; k < end; ++k) shadow(r, k) = wanted(r, k);
    next = lastChanged + 1;
    return true;
}

void FrameRenderer::renderRow(std::string& out, int r) {
    int first = 0;
    while (first < kScreenColumns && !changed(r, first)) ++first;
    if (first == kScreenColumns) return;
    int last = kScreenColumns - 1;
    while (!changed(r, last)) --last;

    const int row = top_ + r + 1;
    moveTo(out, row, left_ + first + 1);
    for (int c = first; c <= last;) {
        if (!changed(r, c)) {
            // An unchanged run inside the range: jump over it, unless writing it again is
            // shorter than the jump.
            int end = c;
            while (!changed(r, end)) ++end;
            const std::size_t jump = cheapestMoveLength(cursor_, {row, left_ + end + 1}, capabilities_.moves);
            Pens pens = pens_;
            std::size_t rewrite = 0;
            for (int k = c; k < end && rewrite < jump; ++k) {
                rewrite += cellCost(pens, wanted(r, k), capabilities_);
                std::string ignored;
                writeCell(ignored, pens, wanted(r, k), capabilities_);
            }
            // Writing them again starts where the cursor is: not so after an erase, which
            // leaves it where the erase began.
            const bool cursorHere = cursor_ == CursorPosition{row, left_ + c + 1};
            if (cursorHere && rewrite < jump) {
                for (; c < end; ++c) write(out, wanted(r, c));
            } else {
                moveTo(out, row, left_ + end + 1);
                c = end;
            }
            continue;
        }
        moveTo(out, row, left_ + c + 1);  // an erase leaves the cursor where it began
        int next = c;
        if (eraseIfShorter(out, r, c, last, next)) {
            c = next;
            continue;
        }
        write(out, wanted(r, c));
        shadow(r, c) = wanted(r, c);
        ++c;
    }
}

std::string FrameRenderer::render(const Frame& frame, std::optional<std::pair<int, int>> cursor) {
    // Only the cells that changed since the last frame need their pen worked out again, and
    // only their rows looking at.
    for (std::size_t i = 0; i < frame.size(); ++i)
        if (!lastFrameValid_ || !(frame[i] == lastFrame_[i])) {
            wanted_[i] = cellFor(frame[i]);
            rowsToLookAt_[i / kScreenColumns] = true;
        }
    lastFrame_ = frame;
    lastFrameValid_ = true;
    std::string out;
    if (!shadowValid_) {
        clear(out);
        rowsToLookAt_.fill(true);
    }
    int rowsTouched = 0;
    for (int r = 0; r < kScreenRows; ++r) {
        if (!rowsToLookAt_[static_cast<std::size_t>(r)]) continue;
        const std::size_t before = out.size();
        renderRow(out, r);
        rowsToLookAt_[static_cast<std::size_t>(r)] = false;  // the row is as the terminal shows it
        if (out.size() != before) ++rowsTouched;
    }
    if (cursor) {
        moveTo(out, top_ + cursor->first + 1, left_ + cursor->second + 1);
        if (!cursorOn_) out += "\x1b[?25h";
    } else if (cursorOn_) {
        out += "\x1b[?25l";
    }
    cursorOn_ = cursor.has_value();
    if (out.empty() || rowsTouched <= 1) return out;
    return std::string(kBeginFrame) + out + std::string(kEndFrame);
}

std::string FrameRenderer::renderNotice(const std::vector<std::string>& more) {
    invalidate();
    std::string out(kBeginFrame);
    clear(out);
    // Lines as glyphs, so that they can be cut to the width without splitting a character; in
    // the sizes, '*' is the multiplication sign.
    const std::string times = capabilities_.utf8 ? "\u00D7" : "x";
    const auto glyphs = [&](std::string_view text, bool sizes = true) {
        std::vector<std::string> g;
        for (const char ch : text) g.push_back(ch == '*' && sizes ? times : std::string(1, ch));
        return g;
    };
    const std::string needed = number(kScreenColumns) + " * " + number(kScreenRows);
    std::vector<std::vector<std::string>> lines{
        glyphs("The show needs a terminal of " + needed),
        glyphs("(this one is " + number(size_.columns) + " * " + number(size_.rows) + "):"),
        glyphs("enlarge the window to " + needed + ", or press Ctrl-C to quit"),
    };
    if (!more.empty()) lines.emplace_back();
    for (const std::string& line : more) lines.push_back(glyphs(line, false));
    const int shown = std::min<int>(static_cast<int>(lines.size()), size_.rows);
    const int top = std::max(0, (size_.rows - shown) / 2);
    for (int i = 0; i < shown; ++i) {
        const auto& line = lines[static_cast<std::size_t>(i)];
        if (line.empty()) continue;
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

std::string printedRows(const Frame& frame, const TerminalCapabilities& capabilities) {
    FrameRenderer renderer(capabilities);
    FrameRenderer::Pens state;
    std::string out;
    for (int r = 0; r < kScreenRows; ++r) {
        for (int c = 0; c < kScreenColumns; ++c)
            FrameRenderer::writeCell(out, state, renderer.cellFor(frame[static_cast<std::size_t>(r * kScreenColumns + c)]),
                                     capabilities);
        // The colours end with the row, or a new line would carry the background along.
        out += "\x1b[m";
        if (!capabilities.utf8 && state.lineDrawing.value_or(true)) out += capabilities.exitLineDrawing;
        state = {};
        out += "\r\n";
    }
    return out;
}

}  // namespace vyn::terminal
