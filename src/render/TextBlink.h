#pragma once
// The VGA's two blink clocks, both counted in frames of its 70 Hz refresh and both starting in
// the shown phase at emulated time 0: characters with attribute bit 7 are shown for 16 frames
// and hidden for 16, the hardware cursor is shown for 8 and hidden for 8.
#include "pc/EmulatedTime.h"

namespace vyn {

inline constexpr Time kBlinkHalfPeriod = kUnitsPerSecond * 16 / 70;
inline constexpr Time kCursorBlinkHalfPeriod = kUnitsPerSecond * 8 / 70;

inline bool blinkShown(Time t) { return (t / kBlinkHalfPeriod) % 2 == 0; }
inline Time nextBlinkChange(Time t) { return (t / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod; }
inline bool cursorShown(Time t) { return (t / kCursorBlinkHalfPeriod) % 2 == 0; }
inline Time nextCursorBlinkChange(Time t) { return (t / kCursorBlinkHalfPeriod + 1) * kCursorBlinkHalfPeriod; }

}  // namespace vyn
