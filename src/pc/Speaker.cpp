#include "pc/Speaker.h"

namespace vyn {

void Speaker::writeControl(Time at, std::uint8_t word) {
    if ((word >> 6) != 2) return;  // only channel 2 drives the speaker
    const std::uint8_t access = (word >> 4) & 3;
    if (access == 0) return;  // a counter latch command changes nothing audible
    access_ = access;
    mode_ = (word >> 1) & 7;
    if (mode_ > 5) mode_ -= 4;  // modes 6 and 7 are aliases of 2 and 3
    highNext_ = false;
    // The new mode takes effect with the next count; until then the cone keeps doing what it
    // did, so reprogramming between two notes does not show up as a gap.
    (void)at;
}

void Speaker::writeData(Time at, std::uint8_t byte) {
    std::uint32_t count = 0;
    switch (access_) {
    case 1: count = byte; break;
    case 2: count = static_cast<std::uint32_t>(byte) << 8; break;
    default:
        if (!highNext_) {
            lowByte_ = byte;
            highNext_ = true;
            return;
        }
        highNext_ = false;
        count = static_cast<std::uint32_t>(byte) << 8 | lowByte_;
        break;
    }
    count_ = count == 0 ? 65536 : count;
    settle(at);
}

void Speaker::writeGate(Time at, std::uint8_t value) {
    port61_ = value;
    settle(at);
}

void Speaker::settle(Time at) {
    // The cone moves as a square wave only with the gate open, the data bit on and the counter
    // running in one of the periodic modes.
    const bool periodic = mode_ == 2 || mode_ == 3;
    const std::uint32_t now = (port61_ & 3) == 3 && periodic ? count_ : 0;
    if (now == current_) return;
    current_ = now;
    last_ = {at, now};
    if (keepTimeline_) timeline_.push_back(last_);
    listeners_.forEach([this](const Listener& listener) { listener(last_); });
}

void Speaker::keepTimeline(bool keep) {
    keepTimeline_ = keep;
    if (!keep) std::vector<SpeakerChange>().swap(timeline_);
}

}  // namespace vyn
