#include "host/terminal/Sgr.h"

#include <string_view>

namespace vyn::terminal {
namespace {

void appendColour(std::string& out, bool foreground, Rgb rgb, ColourDepth depth) {
    if (!out.empty() && out.back() != '[') out += ';';
    if (depth == ColourDepth::indexed16) {
        const int colour = nearestColour(rgb);
        out += std::to_string(foreground ? indexedForeground(colour) : indexedBackground(colour));
        return;
    }
    out += foreground ? "38;2;" : "48;2;";
    out += std::to_string(rgb.r);
    out += ';';
    out += std::to_string(rgb.g);
    out += ';';
    out += std::to_string(rgb.b);
}

bool sameColour(Rgb a, Rgb b, ColourDepth depth) {
    if (a == b) return true;
    return depth == ColourDepth::indexed16 && nearestColour(a) == nearestColour(b);
}

}  // namespace

ColourDepth colourDepthFor(const char* colorterm) {
    const std::string_view v = colorterm ? colorterm : "";
    return v == "truecolor" || v == "24bit" ? ColourDepth::truecolor : ColourDepth::indexed16;
}

void appendSgr(std::string& out, const std::optional<Look>& current, const Look& wanted, ColourDepth depth) {
    std::string params = "\x1b[";
    if (!current) params += wanted.underline ? "0;4" : "0";
    else if (current->underline != wanted.underline) params += wanted.underline ? "4" : "24";
    if (!current || !sameColour(current->foreground, wanted.foreground, depth))
        appendColour(params, true, wanted.foreground, depth);
    if (!current || !sameColour(current->background, wanted.background, depth))
        appendColour(params, false, wanted.background, depth);
    if (params.size() == 2) return;
    out += params;
    out += 'm';
}

}  // namespace vyn::terminal
