#pragma once
// The displayed screen as text: the headless dump format, and the search behind "waitfor".
#include <string>
#include <string_view>

#include "pc/Machine.h"
#include "pc/Speaker.h"

namespace vyn {

// 25 lines of 80 characters (code page 437 as Unicode, code 0 as a blank), 25 lines of 160
// upper-case hex digits (the attribute bytes), then "cursor ROW COLUMN" (1-based).
std::string formatScreenDump(const Machine& machine);
// Whether some row of the displayed page holds `codes` (code page 437 bytes; code 0 counts as
// a blank).
bool screenContains(const Machine& machine, std::string_view codes);
// One line per speaker change: emulated seconds (6 decimals), frequency in Hz (2 decimals, 0
// when the speaker falls silent).
std::string formatToneLog(const std::vector<SpeakerChange>& timeline);

}  // namespace vyn
