// The BIOS services of the virtual PC: the video functions the toolkit and the console use, and
// the keyboard ring with its interrupt 16h functions.
#include "pc/Machine.h"

namespace vyn {

Registers Machine::int10(Registers r) {
    spend(costs_.biosCall);
    auto setBiosWord = [this](std::uint16_t off, std::uint16_t v) {
        bios_[off] = static_cast<std::uint8_t>(v);
        bios_[off + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    switch (r.ah()) {
    case 0x01:  // set the cursor's shape: CH start line (bit 5: off), CL end line
        setBiosWord(bios::kCursorShape, r.cx);
        break;
    case 0x02: {  // set cursor position: BH page, DH row, DL column
        const std::uint8_t page = r.bh() & 7;
        setBiosWord(static_cast<std::uint16_t>(bios::kCursorPositions + 2 * page), Registers::pair(r.dh(), r.dl()));
        break;
    }
    case 0x03: {  // read cursor position and shape of page BH
        const std::uint8_t page = r.bh() & 7;
        r.dx = biosWord(static_cast<std::uint16_t>(bios::kCursorPositions + 2 * page));
        r.cx = biosWord(bios::kCursorShape);
        break;
    }
    case 0x05: {  // select the active display page
        const std::uint8_t page = r.al() & 7;
        bios_[bios::kActivePage] = page;
        setBiosWord(bios::kPageStart, static_cast<std::uint16_t>(page * biosWord(bios::kPageSize)));
        break;
    }
    case 0x0F:  // current video state
        r.ax = Registers::pair(bios_[bios::kColumns], bios_[bios::kVideoMode]);
        r.bx = Registers::pair(bios_[bios::kActivePage], r.bl());
        break;
    case 0x12:  // alternate select; BL 10h asks for the EGA information
        if (r.bl() == 0x10 && profile_->ega) {
            r.bx = Registers::pair(profile_->ega->monoMode, 0x03);  // 256 KiB on the card
            r.cx = Registers::pair(0x00, profile_->ega->switches);
        }
        break;
    case 0x1A:  // display combination code
        if (r.al() == 0x00 && profile_->displayCombination) {
            r.ax = Registers::pair(r.ah(), 0x1A);
            r.bx = Registers::pair(0x00, *profile_->displayCombination);
        }
        break;
    default:
        break;
    }
    return r;
}

std::optional<Machine::CursorCell> Machine::visibleCursor() const {
    if (!cursorVisible()) return std::nullopt;
    const std::uint16_t position = biosWord(static_cast<std::uint16_t>(bios::kCursorPositions + 2 * (bios_[bios::kActivePage] & 7)));
    const CursorCell cell{position >> 8, position & 0xFF};
    if (cell.row >= 25 || cell.column >= bios_[bios::kColumns]) return std::nullopt;
    return cell;
}

std::uint16_t Machine::nextRingSlot(std::uint16_t slot) const {
    slot = static_cast<std::uint16_t>(slot + 2);
    return slot >= bios::kKeyboardEnd ? bios::kKeyboardStart : slot;
}

bool Machine::pressKey(std::uint8_t scanCode, std::uint8_t ascii) {
    const std::uint16_t tail = biosWord(bios::kKeyboardTail);
    const std::uint16_t next = nextRingSlot(tail);
    if (next == biosWord(bios::kKeyboardHead)) return false;  // ring full: the key is lost
    bios_[tail] = ascii;
    bios_[tail + 1] = scanCode;
    bios_[bios::kKeyboardTail] = static_cast<std::uint8_t>(next);
    bios_[bios::kKeyboardTail + 1] = 0;
    return true;
}

// The host hears that the program found no key; what it did then (a script's due steps) may
// have moved its next check, so the checks are worked out again: whether any observer is
// watching must not decide when a timed key comes.
void Machine::noKeyWaiting() {
    if (!host_) return;
    host_->noKeyWaiting(*this);
    recheck();
}

Registers Machine::int16(Registers r) {
    spend(costs_.biosCall);
    switch (r.ah()) {
    case 0x00:
    case 0x10: {  // wait for a key and take it
        while (!keyWaiting()) {
            noKeyWaiting();
            idle();
        }
        const std::uint16_t head = biosWord(bios::kKeyboardHead);
        r.ax = biosWord(head);
        bios_[bios::kKeyboardHead] = static_cast<std::uint8_t>(nextRingSlot(head));
        bios_[bios::kKeyboardHead + 1] = 0;
        break;
    }
    case 0x01:
    case 0x11:  // is a key waiting? (it stays in the ring)
        if (keyWaiting()) {
            r.zeroFlag = false;
            r.ax = biosWord(biosWord(bios::kKeyboardHead));
        } else {
            r.zeroFlag = true;
            noKeyWaiting();
        }
        break;
    default:
        break;
    }
    return r;
}

}  // namespace vyn
