#pragma once
// The recurring decorations: a cleared panel with a drop shadow, typewriter texts with their
// clicks, and the marquee line.
#include <cstdint>
#include <string_view>

#include "effects/Stage.h"

namespace vyn {

void ShadowBox(Stage& stage, std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
               std::int16_t style, std::int16_t attribute);
// Character i lands at (row, column + i), in the current colours, each with a click.
void TypeText(Stage& stage, std::string_view text, std::int16_t row, std::int16_t column);
// As TypeText, in black on light grey, with the next character shown bright white ahead.
void TypeTextWithCursor(Stage& stage, std::string_view text, std::int16_t row, std::int16_t column);
// Shows the text rotated by one more character, centred on the row; waits 2 ticks.
void MarqueeStep(Stage& stage, std::string_view text, std::int16_t row, std::int16_t attribute);

}  // namespace vyn
