// The I/O ports of the virtual PC: the display status ports, whose bits follow the emulated
// beam, and the timer/speaker ports.
#include "pc/Machine.h"

namespace vyn {
namespace {

// A colour adapter's beam: 262 lines of 63.7 us, 200 of them visible; the status port reports
// "display enable off" in each line's horizontal blanking and throughout vertical blanking.
constexpr Time kLine = kUnitsPerSecond / 15700;
constexpr Time kFrame = kLine * 262;
constexpr Time kLineBlank = kLine * 8 / 10;  // blanking starts at 80 % of a line
constexpr int kVisibleLines = 200;
// A Hercules card shows its vertical sync in bit 7 of port 0x3BA: 50 frames a second.
constexpr Time kMonoFrame = kUnitsPerSecond / 50;

}  // namespace

std::uint8_t Machine::statusPort(bool colour) const {
    lookedAtTime_ = true;
    if (colour) {
        const Time inFrame = now_ % kFrame;
        const bool vblank = inFrame / kLine >= kVisibleLines;
        const bool hblank = inFrame % kLine >= kLineBlank;
        return static_cast<std::uint8_t>(0xF0 | (vblank || hblank ? 0x01 : 0) | (vblank ? 0x08 : 0));
    }
    std::uint8_t v = 0x70;
    if (profile_->statusBit7Toggles && now_ % kMonoFrame >= kMonoFrame / 10) v |= 0x80;
    if (now_ % kLine >= kLineBlank) v |= 0x01;
    return v;
}

std::uint8_t Machine::in(std::uint16_t port) {
    spend(costs_.portAccess);
    switch (port) {
    case 0x3DA: return profile_->monochromeController() ? 0xFF : statusPort(true);
    case 0x3BA: return profile_->monochromeController() ? statusPort(false) : 0xFF;
    case 0x61: return speaker_.gate();
    default: return 0xFF;
    }
}

void Machine::out(std::uint16_t port, std::uint8_t value) {
    spend(costs_.portAccess);
    applyOut(port, value);
}

void Machine::interruptOut(std::uint16_t port, std::uint8_t value) { applyOut(port, value); }

void Machine::applyOut(std::uint16_t port, std::uint8_t value) {
    switch (port) {
    case 0x42: speaker_.writeData(now_, value); break;
    case 0x43: speaker_.writeControl(now_, value); break;
    case 0x61: speaker_.writeGate(now_, value); break;
    default: break;
    }
}

}  // namespace vyn
