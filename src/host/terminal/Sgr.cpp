#include "host/terminal/Sgr.h"

namespace vyn::terminal {
namespace {

// A background at least as light as VGA green (luminance 100) reads as "lit": reverse video.
constexpr int kLitBackground = 96;

std::uint32_t colourFor(Rgb rgb, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::none: return 0;
    case ColourDepth::eight: return static_cast<std::uint32_t>(indexedForeground(nearestColour(rgb) & 7) - 30);
    case ColourDepth::sixteen: {
        const int colour = nearestColour(rgb);
        return static_cast<std::uint32_t>(indexedForeground(colour & 7) - 30 + (colour & 8));
    }
    case ColourDepth::palette256: return static_cast<std::uint32_t>(palette256Index(rgb));
    case ColourDepth::direct: return Pen::kDirect | (std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b;
    }
    return 0;
}

void appendNumber(std::string& out, std::uint32_t n) { out += std::to_string(n); }

void appendColour(std::string& out, bool foreground, std::uint32_t colour, ColourDepth depth) {
    if (out.back() != '[') out += ';';
    switch (depth) {
    case ColourDepth::none: return;
    case ColourDepth::eight: appendNumber(out, (foreground ? 30 : 40) + colour); return;
    case ColourDepth::sixteen:
        appendNumber(out, colour < 8 ? (foreground ? 30 : 40) + colour : (foreground ? 90 : 100) + colour - 8);
        return;
    case ColourDepth::palette256:
        out += foreground ? "38;5;" : "48;5;";
        appendNumber(out, colour);
        return;
    case ColourDepth::direct:
        out += foreground ? "38;2;" : "48;2;";
        appendNumber(out, (colour >> 16) & 0xFF);
        out += ';';
        appendNumber(out, (colour >> 8) & 0xFF);
        out += ';';
        appendNumber(out, colour & 0xFF);
        return;
    }
}

void appendFlag(std::string& out, const char* code) {
    if (out.back() != '[') out += ';';
    out += code;
}

// From `from` (nullopt: from the reset state, after SGR 0) to `to`.
std::string parameters(const std::optional<Pen>& from, const Pen& to, ColourDepth depth) {
    std::string out = "\x1b[";
    const Pen reset{};
    const Pen& f = from ? *from : reset;
    if (!from) out += '0';
    if (f.bold != to.bold) appendFlag(out, to.bold ? "1" : "22");
    if (f.underline != to.underline) appendFlag(out, to.underline ? "4" : "24");
    if (f.reverse != to.reverse) appendFlag(out, to.reverse ? "7" : "27");
    if (depth != ColourDepth::none) {
        // After a reset the colours are the terminal's defaults, which are none of ours.
        if (!from || f.foreground != to.foreground) appendColour(out, true, to.foreground, depth);
        if (!from || f.background != to.background) appendColour(out, false, to.background, depth);
    }
    if (out.size() == 2) return {};
    // "CSI 0 m" is "CSI m".
    if (out == "\x1b[0") out.pop_back();
    out += 'm';
    return out;
}

std::string shortestSgr(const std::optional<Pen>& current, const Pen& wanted, ColourDepth depth) {
    if (current && *current == wanted) return {};
    std::string fresh = parameters(std::nullopt, wanted, depth);
    if (!current) return fresh;
    std::string step = parameters(current, wanted, depth);
    return step.size() <= fresh.size() ? step : fresh;
}

}  // namespace

Pen penFor(const Look& look, ColourDepth depth) {
    Pen pen;
    pen.underline = look.underline;
    if (depth == ColourDepth::none) {
        pen.reverse = luminance(look.background) >= kLitBackground;
        pen.bold = !pen.reverse && nearestColour(look.foreground) >= 8;
        return pen;
    }
    pen.foreground = colourFor(look.foreground, depth);
    pen.background = colourFor(look.background, depth);
    if (depth == ColourDepth::eight) pen.bold = nearestColour(look.foreground) >= 8;
    return pen;
}

bool showsOnlyBackground(const ShownCell& cell, ColourDepth depth) {
    if (cell.blank()) return true;
    return depth == ColourDepth::none && !cell.look.underline &&
           nearestColour(cell.look.foreground) == nearestColour(cell.look.background);
}

std::size_t appendSgr(std::string& out, const std::optional<Pen>& current, const Pen& wanted, ColourDepth depth) {
    const std::string sgr = shortestSgr(current, wanted, depth);
    out += sgr;
    return sgr.size();
}

std::size_t sgrLength(const std::optional<Pen>& current, const Pen& wanted, ColourDepth depth) {
    return shortestSgr(current, wanted, depth).size();
}

}  // namespace vyn::terminal
