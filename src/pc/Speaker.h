#pragma once
// The PC speaker as the program drives it: timer channel 2 (ports 0x43, 0x42) feeding the
// speaker through the gate and data bits of port 0x61. Every change of what the cone does is a
// timeline entry, which is all the audio output and the tone log need.
#include <cstdint>
#include <functional>
#include <vector>

#include "pc/EmulatedTime.h"
#include "pc/Subscription.h"

namespace vyn {

struct SpeakerChange {
    Time at;
    std::uint32_t divisor;  // timer count (1 to 65536) of the square wave; 0 when silent
    double hz() const { return divisor == 0 ? 0.0 : static_cast<double>(kPitHz) / divisor; }
    bool operator==(const SpeakerChange&) const = default;
};

class Speaker {
public:
    void writeControl(Time at, std::uint8_t word);  // port 0x43
    void writeData(Time at, std::uint8_t byte);     // port 0x42
    void writeGate(Time at, std::uint8_t value);    // port 0x61
    std::uint8_t gate() const { return port61_; }

    // Every change so far, while keepTimeline is on (the default, for looking back at a run). A
    // run whose outputs take the changes as they come (listen) turns it off, so that hours of
    // show and a thousand restarts take no more memory than the first minute.
    const std::vector<SpeakerChange>& timeline() const { return timeline_; }
    void keepTimeline(bool keep);
    // The latest change, kept either way; {0, 0} before the first.
    const SpeakerChange& lastChange() const { return last_; }
    std::uint32_t sounding() const { return current_; }
    // `listener` is told of every change as it happens (the live sound, the tone log, the sound
    // track, a video's sound), until the subscription goes.
    using Listener = std::function<void(const SpeakerChange&)>;
    [[nodiscard]] Subscription listen(Listener listener) { return listeners_.add(std::move(listener)); }
    std::size_t listeners() const { return listeners_.size(); }

private:
    void settle(Time at);

    std::uint8_t port61_ = 0;
    std::uint8_t mode_ = 0;
    std::uint8_t access_ = 3;  // 1 low byte, 2 high byte, 3 low then high
    bool highNext_ = false;
    std::uint8_t lowByte_ = 0;
    std::uint32_t count_ = 0;  // 0: never loaded
    std::uint32_t current_ = 0;
    SpeakerChange last_{0, 0};
    bool keepTimeline_ = true;
    std::vector<SpeakerChange> timeline_;
    Subscribers<Listener> listeners_;
};

}  // namespace vyn
