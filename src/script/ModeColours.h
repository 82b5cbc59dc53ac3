#pragma once
// Colours the scenes draw with directly come in pairs: one for a colour display, one for a
// monochrome one. monoMode picks.
#include "script/Demo.h"

namespace vyn {

struct TextColours {
    int foreground;
    int background;
};

constexpr int ColourOrMono(const Demo& demo, int colour, int mono) { return demo.monoMode == 1 ? mono : colour; }

// SetColor with the foreground and background of the pair that monoMode picks.
inline void SetTextColours(Demo& demo, TextColours colour, TextColours mono) {
    const TextColours& c = demo.monoMode == 1 ? mono : colour;
    demo.console().SetColor(c.foreground, c.background);
}

}  // namespace vyn
