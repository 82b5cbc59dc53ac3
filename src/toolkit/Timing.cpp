// Tick waits, the calibrated delay, and the keyboard buffer.
#include "toolkit/Toolkit.h"

namespace vyn {

void Toolkit::WaitTicks(std::int16_t n) {
    machine_.spend(machine_.costs().toolkitCall);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t seen = tickLowByte();
        while (tickLowByte() == seen) machine_.idle();
    }
    traced("WaitTicks", {n});
}

// Each unit runs q + 1 turns of a loop as costly as one calibration turn. The quotient is kept
// in 32 bits: a 16-bit one would overflow on fast machines and make the unit tiny.
void Toolkit::Delay(std::int16_t n, std::int32_t calibration) {
    machine_.spend(machine_.costs().toolkitCall);
    const std::uint16_t units = static_cast<std::uint16_t>(n);
    if (units != 0) {
        const std::uint32_t q = static_cast<std::uint32_t>(calibration) / 44;
        machine_.spend(static_cast<Time>(units) * (static_cast<Time>(q) + 1) * machine_.costs().loopTurn);
    }
    traced("Delay", {n, calibration});
}

void Toolkit::FlushKeys() {
    machine_.spend(machine_.costs().toolkitCall);
    machine_.pokeWord(bios::kDataSegment, bios::kKeyboardHead, bios::kKeyboardStart);
    machine_.pokeWord(bios::kDataSegment, bios::kKeyboardTail, bios::kKeyboardStart);
    traced("FlushKeys", {});
}

std::int16_t Toolkit::GetKey() {
    machine_.spend(machine_.costs().toolkitCall);
    Registers r;
    for (;;) {
        r.ax = 0x0100;
        if (machine_.int16(r).zeroFlag) break;
        r.ax = 0x0000;
        machine_.int16(r);
    }
    r.ax = 0x0000;
    const Registers key = machine_.int16(r);
    const std::int16_t result = key.al() != 0 ? key.al() : static_cast<std::int16_t>(-key.ah());
    traced("GetKey", {result});
    return result;
}

}  // namespace vyn
