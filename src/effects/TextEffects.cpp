// The shadowed panel, the typewriter texts and the marquee. The typing speed comes entirely
// from the click's tones: SoundTone waits for the previous tone to end, so each character is
// written as its closing rest begins.
#include "effects/TextEffects.h"

#include <string>

#include "toolkit/CellUtilities.h"

namespace vyn {
namespace {

// The typewriter's click: three short tones and an inaudible rest, 0.8 ticks in all.
void click(Console& console) {
    console.SoundTone(50, 0.2);
    console.SoundTone(120, 0.2);
    console.SoundTone(260, 0.1);
    console.SoundTone(20000, 0.3);
}

}  // namespace

// The shadow falls down and to the left: the panel's rectangle moved one row down and two
// columns left, outside the panel, gets dark grey on black with its characters kept.
void ShadowBox(Stage& stage, std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
               std::int16_t style, std::int16_t attribute) {
    Toolkit& toolkit = stage.pc.toolkit;
    toolkit.ClearArea(top + 1, left + 1, bottom - 1, right - 1, attribute);
    toolkit.DrawBox(top, left, bottom, right, style, attribute);
    toolkit.PaintArea(top + 1, left - 2, bottom + 1, left - 1, 8);
    toolkit.PaintArea(bottom + 1, left, bottom + 1, right - 2, 8);
}

void TypeText(Stage& stage, std::string_view text, std::int16_t row, std::int16_t column) {
    Console& console = stage.pc.console;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        console.MoveCursor(row, column + static_cast<int>(i));
        click(console);
        console.PrintText(text.substr(i - 1, 1), false);
    }
}

// Each character is typed in black on light grey like an entry field's, with the next one
// shown ahead in bright white; a rest of 0.9 ticks makes it 1.7 ticks a character.
void TypeTextWithCursor(Stage& stage, std::string_view text, std::int16_t row, std::int16_t column) {
    Console& console = stage.pc.console;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const int at = column + static_cast<int>(i);
        console.MoveCursor(row, at);
        click(console);
        console.SetColor(0, 7);
        console.PrintText(text.substr(i - 1, 1), false);
        console.MoveCursor(row, at + 1);
        console.SetColor(15, 0);
        console.PrintText(text.substr(i, 1), false);  // after the last character: nothing
        console.SoundTone(20000, 0.9);
    }
}

// Every call shows the text rotated one more place left, centred on the row; the rotation is
// the run's, shared by every marquee.
void MarqueeStep(Stage& stage, std::string_view text, std::int16_t row, std::int16_t attribute) {
    Console& console = stage.pc.console;
    const int r0 = console.CursorRow(), c0 = console.CursorColumn();
    const auto n = static_cast<std::int16_t>(text.size());
    stage.marqueeOffset = static_cast<std::int16_t>(stage.marqueeOffset + 1);
    if (stage.marqueeOffset > n) stage.marqueeOffset = 1;
    const std::size_t k = static_cast<std::size_t>(stage.marqueeOffset);
    console.MoveCursor(row, 40 - n / 2);
    std::string shown;
    if (n > 0) shown = std::string(text.substr(k - 1)) + std::string(text.substr(0, k - 1));
    stage.pc.toolkit.PrintOnPage(shown, attribute, -1);
    stage.pc.toolkit.WaitTicks(2);
    console.MoveCursor(r0, c0);
}

}  // namespace vyn
