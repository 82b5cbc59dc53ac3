#include "support/TestPc.h"

#include <stdexcept>

namespace vyn::test {

TestPc::TestPc(const AdapterProfile& profile, double clock)
    : machine(profile, clock), console(machine), toolkit(machine), pc{machine, console, toolkit} {
    machine.attach(host);
}

std::uint16_t TestPc::cell(int row, int column) const {
    const auto page = machine.displayedPage();
    const std::size_t i = static_cast<std::size_t>((row - 1) * 160 + (column - 1) * 2);
    return static_cast<std::uint16_t>(page[i] | page[i + 1] << 8);
}

std::uint8_t TestPc::character(int row, int column) const { return static_cast<std::uint8_t>(cell(row, column)); }
std::uint8_t TestPc::attribute(int row, int column) const { return static_cast<std::uint8_t>(cell(row, column) >> 8); }

std::string TestPc::rowText(int row, int from, int to) const {
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(character(row, c)));
    return s;
}

std::vector<std::uint16_t> TestPc::screenCells() const {
    std::vector<std::uint16_t> cells;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) cells.push_back(cell(r, c));
    return cells;
}

void TestPc::fillScreen(const std::vector<std::uint16_t>& cells) {
    const std::size_t base = static_cast<std::size_t>(machine.profile().displaySegment()) * 16 - 0xB0000 +
                             machine.biosByte(bios::kActivePage) * machine.biosWord(bios::kPageSize);
    auto video = machine.videoMemoryForSetUp();
    for (std::size_t i = 0; i < cells.size() && i < 2000; ++i) {
        video[base + 2 * i] = static_cast<std::uint8_t>(cells[i]);
        video[base + 2 * i + 1] = static_cast<std::uint8_t>(cells[i] >> 8);
    }
}

void TestPc::pressAt(Time at, const std::string& key) {
    const auto k = keyForName(key);
    if (!k) throw std::invalid_argument("no key named " + key);
    machine.schedule(at, [this, k] { machine.pressKey(k->scanCode, k->ascii); });
}

std::vector<std::uint16_t> patternCells(int seed) {
    std::vector<std::uint16_t> cells(2000);
    for (int i = 0; i < 2000; ++i) {
        const int row = i / 80 + 1, column = i % 80 + 1;
        const auto ch = static_cast<std::uint8_t>((row * 7 + column * 3 + seed) % 200 + 33);
        const auto attr = static_cast<std::uint8_t>((row * 16 + column + seed * 5) % 256);
        cells[i] = static_cast<std::uint16_t>(attr << 8 | ch);
    }
    return cells;
}

}  // namespace vyn::test
