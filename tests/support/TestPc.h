#pragma once
// A headless PC for tests: the machine with a host that never stops the run, the console and
// the toolkit, and small helpers to read the screen and to press keys at given times.
#include <string>

#include "host/headless/HeadlessHost.h"
#include "pc/Keys.h"
#include "toolkit/Pc.h"

namespace vyn::test {

struct TestPc {
    explicit TestPc(const AdapterProfile& profile = defaultAdapterProfile(), double clock = 9 * 3600.0);

    HeadlessHost host{HeadlessOptions{.script = {}, .waitforTimeout = 1200, .stopWhenScriptUsedUp = false}};
    Machine machine;
    Console console;
    Toolkit toolkit;
    Pc pc;

    // The displayed page, 1-based.
    std::uint8_t character(int row, int column) const;
    std::uint8_t attribute(int row, int column) const;
    std::uint16_t cell(int row, int column) const;
    // Row `row` as code page 437 bytes (80 of them); `from`..`to` for a part.
    std::string rowText(int row, int from = 1, int to = 80) const;
    // The whole displayed page as 2000 cells.
    std::vector<std::uint16_t> screenCells() const;
    // Puts every cell of the displayed page (without cost), for preparing a known screen.
    void fillScreen(const std::vector<std::uint16_t>& cells);

    // A key pressed at emulated time `at` (by name, as in scripts).
    void pressAt(Time at, const std::string& key);
    void press(const std::string& key) { pressAt(machine.now(), key); }
};

// A picture whose every cell differs from its neighbours: character (row * 7 + column) mod 200
// + 32, attribute from the position too. Good for seeing where each cell went.
std::vector<std::uint16_t> patternCells(int seed = 0);

}  // namespace vyn::test
