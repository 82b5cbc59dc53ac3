#pragma once
// What the tests of live runs share: the environment of a terminal, the emulated screen of a
// headless run to compare with, and the checks that the terminal was given back.
#include <optional>
#include <string>
#include <vector>

#include "PtyRun.h"
#include "VtermScreen.h"
#include "pc/AdapterProfile.h"

namespace vyn::test {

using terminal::TerminalSize;

// xterm-256color in a UTF-8 locale, with COLORTERM=truecolor or without.
std::vector<std::string> environment(bool truecolor);
// What such a terminal shows.
Showing xterm256(bool truecolor);

std::string tempPath(const std::string& name);

struct DumpedScreen {
    terminal::Frame frame;
    std::vector<bool> blinking;  // cells that may be in the off phase of their blink
};

// The emulated screen from a dump file: 25 lines of text, then 25 lines of attributes in hex.
DumpedScreen readDump(const std::string& path, Monitor monitor);
// The emulated screen of a headless run of the same program (a picture that waits for a key).
DumpedScreen headlessScreen(const std::vector<std::string>& args, Monitor monitor);

// The screen centred in a terminal of `size`, or with its top row at `top`.
std::string differenceFrom(const std::vector<VtermCell>& cells, TerminalSize size, const DumpedScreen& want, Showing showing);
std::string differenceFrom(const std::vector<VtermCell>& cells, TerminalSize size, const DumpedScreen& want, bool truecolor);
std::string differenceAt(const std::vector<VtermCell>& cells, TerminalSize size, int top, const DumpedScreen& want,
                         Showing showing);

void expectTerminalGivenBack(PtyRun& run);
int exitCodeOf(const std::optional<int>& status);

}  // namespace vyn::test
