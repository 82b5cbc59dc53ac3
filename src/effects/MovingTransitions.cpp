// The transitions with movement. The scroll-ins move the old screen on the display itself with
// the toolkit's scroll routines (page 0, one row or column a step), so that only the strip the
// new picture has just uncovered is copied from its buffer.
#include "effects/MovingTransitions.h"

#include "effects/PictureCopy.h"
#include "toolkit/CellUtilities.h"

namespace vyn {

using picture::paste;

// The picture's halves slide in from both edges, inner edge leading, and meet in the middle;
// the pauses grow with the step, so the curtain closes more and more slowly.
void WipeCurtain(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    for (int a = 1; a <= 39; ++a) {
        paste(stage, 1, 1, 25, a, buffer, startIndex, 1, 41 - a);
        paste(stage, 1, 81 - a, 25, 80, buffer, startIndex, 1, 41);
        stage.pc.toolkit.Delay(static_cast<std::int16_t>(a), stage.delayCalibration);
    }
    paste(stage, 1, 1, 25, 80, buffer, startIndex, 1, 1);
}

// The old picture's halves move out a column a step while the gap between them, where the new
// picture shows in place, widens by two; the pause before each step shrinks.
void WipeSplitOpen(Stage& stage, const CellBuffer& oldBuffer, std::size_t oldStartIndex, const CellBuffer& newBuffer,
                   std::size_t newStartIndex) {
    const int rows = picture::rowsOf(oldBuffer);
    for (int s = 40; s >= 2; --s) {
        stage.pc.toolkit.Delay(static_cast<std::int16_t>(s), stage.delayCalibration);
        paste(stage, 1, 1, rows, s - 1, oldBuffer, oldStartIndex, 1, 42 - s);
        paste(stage, 1, 82 - s, rows, 80, oldBuffer, oldStartIndex, 1, 41);
        paste(stage, 1, s, rows, 81 - s, newBuffer, newStartIndex, 1, s);
    }
    paste(stage, 1, 1, rows, 80, newBuffer, newStartIndex, 1, 1);
}

void WipeScrollFromTop(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    Toolkit& toolkit = stage.pc.toolkit;
    const int rows = picture::rowsOf(buffer);
    for (int k = 1; k <= rows - 1; ++k) {
        toolkit.ScrollDown(static_cast<std::int16_t>(k), 1, static_cast<std::int16_t>(rows), 80, 1, 0);
        paste(stage, 1, 1, k, 80, buffer, startIndex, rows - k + 1, 1);
        toolkit.WaitTicks(1);
    }
    paste(stage, 1, 1, rows, 80, buffer, startIndex, 1, 1);
}

void WipeScrollFromBottom(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    Toolkit& toolkit = stage.pc.toolkit;
    const int rows = picture::rowsOf(buffer);
    for (int k = rows; k >= 2; --k) {
        toolkit.ScrollUp(1, 1, static_cast<std::int16_t>(k), 80, 1, 0);
        paste(stage, k, 1, rows, 80, buffer, startIndex, 1, 1);
        toolkit.WaitTicks(1);
    }
    paste(stage, 1, 1, rows, 80, buffer, startIndex, 1, 1);
}

// The new picture enters two columns a step while the old screen is pushed one column; no
// pause, so it runs as fast as the display routines go.
void WipeScrollFromLeft(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    const int rows = picture::rowsOf(buffer);
    for (int c = 2; c <= 80; c += 2) {
        stage.pc.toolkit.ScrollRight(1, static_cast<std::int16_t>(c - 1), static_cast<std::int16_t>(rows), 80, 1, 0);
        paste(stage, 1, 1, rows, c, buffer, startIndex, 1, 81 - c);
    }
}

void WipeScrollFromRight(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    const int rows = picture::rowsOf(buffer);
    for (int c = 77; c >= 1; c -= 2) {
        stage.pc.toolkit.ScrollLeft(1, 1, static_cast<std::int16_t>(rows), static_cast<std::int16_t>(c + 2), 1, 0);
        paste(stage, 1, c, rows, 80, buffer, startIndex, 1, 1);
    }
}

// The new picture is uncovered from the right edge a column a step; the old one's columns just
// right of the edge (at most nine) fold over it in mirror order, as a page turned leftward.
void WipePageTurn(Stage& stage, const CellBuffer& oldBuffer, std::size_t oldStartIndex, const CellBuffer& newBuffer,
                  std::size_t newStartIndex) {
    Toolkit& toolkit = stage.pc.toolkit;
    for (int s = 79; s >= 1; --s) {
        const std::int16_t m = Clamp(static_cast<std::int16_t>(81 - s), 1, 10);
        paste(stage, 1, s, 25, s, oldBuffer, oldStartIndex, 1, s + 1);
        toolkit.Delay(9, stage.delayCalibration);
        if (s > 2) toolkit.ScrollLeft(1, MaxOf(1, static_cast<std::int16_t>(s - m)), 25, static_cast<std::int16_t>(s), 2, 0);
        paste(stage, 1, s, 25, s + 1, newBuffer, newStartIndex, 1, s);
    }
}

}  // namespace vyn
