// Finding out where the text screen lives and whether writes must wait for the retrace; the
// addressing and the single-access rule every other routine shares; the start-up measurements.
#include "toolkit/Toolkit.h"

namespace vyn {

std::int16_t Toolkit::DetectAdapter() {
    if (adapterCode_ != 0) return static_cast<std::int16_t>(adapterCode_);
    machine_.spend(machine_.costs().toolkitCall);
    videoSegment_ = 0xB800;
    const std::uint8_t controller = machine_.peek(bios::kDataSegment, bios::kControllerPort);
    const auto finish = [this](std::uint16_t code) {
        adapterCode_ = code;
        traced("DetectAdapter", {code});
        return static_cast<std::int16_t>(code);
    };
    if (controller == 0xB4) {
        videoSegment_ = 0xB000;
        const std::uint8_t first = machine_.in(0x3BA) & 0x80;
        for (int i = 0; i < 32768; ++i)
            if ((machine_.in(0x3BA) & 0x80) != first) return finish(2);
    }
    Registers r;
    r.ax = 0x1A00;
    Registers dcc = machine_.int10(r);
    if (dcc.al() == 0x1A) {
        if (dcc.bl() == 7) return finish(controller == 0xB4 ? 6 : 11);
        if (dcc.bl() == 8) return finish(controller == 0xB4 ? 6 : 7);
    }
    r.ax = 0x1200;
    r.bx = 0x0010;
    const Registers ega = machine_.int10(r);
    if (ega.bl() != 0x10) {
        const bool bothSwitches = (ega.cl() & 0x06) == 0x06;
        if (!bothSwitches) return finish(ega.bh() == 0 ? 5 : 4);
        if (ega.bh() == 0) return finish(10);
    }
    if (controller == 0xB4) return finish(1);
    r = Registers{};
    r.ax = 0x1A00;
    dcc = machine_.int10(r);
    if (dcc.al() == 0) {
        snowPort_ = 0x3DA;
        return finish(3);
    }
    snowPort_ = 0;
    return finish(dcc.bl() == 0x0B ? 8 : 9);
}

std::uint8_t Toolkit::PeekByte(std::uint16_t segment, std::uint16_t offset) {
    machine_.spend(machine_.costs().toolkitCall);
    return machine_.peek(segment, offset);
}

std::uint8_t Toolkit::tickLowByte() { return machine_.peek(bios::kDataSegment, bios::kTickCounter); }

std::int32_t Toolkit::CountTickLoops() {
    machine_.spend(machine_.costs().toolkitCall);
    std::int32_t counter = 0;
    const std::uint8_t start = tickLowByte();
    while (tickLowByte() == start) machine_.idle();
    const std::uint8_t kept = tickLowByte();
    // The measured loop: one turn is one increment of the memory counter and one compare.
    do {
        ++counter;
        machine_.spend(machine_.costs().loopTurn);
    } while (tickLowByte() == kept);
    traced("CountTickLoops", {counter});
    return counter;
}

// --- addressing and the single-access rule ----------------------------------------------------

void Toolkit::enter() {
    machine_.spend(machine_.costs().toolkitCall);
    if (videoSegment_ == 0) DetectAdapter();
}

Toolkit::Screen Toolkit::screenOfPage(std::uint8_t page) {
    Registers r;
    r.ax = 0x0F00;
    const Registers state = machine_.int10(r);
    const std::uint16_t pageSize = machine_.peekWord(bios::kDataSegment, bios::kPageSize);
    return {static_cast<std::uint16_t>(videoSegment_ + page * (pageSize / 16)), static_cast<std::uint8_t>(2 * state.ah())};
}

Toolkit::Screen Toolkit::screen(Page which) {
    if (which == Page::zero) return screenOfPage(0);
    Registers r;
    r.ax = 0x0F00;
    return screenOfPage(machine_.int10(r).bh());
}

void Toolkit::waitForRetraceOnPort() {
    while (machine_.in(snowPort_) & 1) {
    }
    while (!(machine_.in(snowPort_) & 1)) {
    }
}

void Toolkit::PutChar(std::uint8_t character, Place& place) {
    if (videoSegment_ == 0) DetectAdapter();
    writeByte({place.segment, 160}, place.offset, character);
    place.offset = static_cast<std::uint16_t>(place.offset + 2);
}

void Toolkit::PutCell(std::uint8_t character, std::uint8_t attribute, Place& place) {
    if (videoSegment_ == 0) DetectAdapter();
    writeCell({place.segment, 160}, place.offset, static_cast<std::uint16_t>(attribute << 8 | character));
    place.offset = static_cast<std::uint16_t>(place.offset + 2);
}

void Toolkit::traced(std::string_view routine, std::initializer_list<std::int32_t> args) {
    if (!trace) return;
    ToolkitCall call{routine, {}};
    std::size_t i = 0;
    for (const std::int32_t a : args)
        if (i < call.args.size()) call.args[i++] = a;
    trace(call);
}

}  // namespace vyn
