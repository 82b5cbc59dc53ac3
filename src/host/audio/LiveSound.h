#pragma once
// The speaker heard while the show runs, for the real-time hosts (terminal, later a window):
// a sound device fed from the machine's speaker, a fixed latency behind emulated time, which
// such a host keeps in step with the wall clock. The device's thread never touches the
// machine; it only takes the speaker's changes through a feed.
#include <memory>
#include <string>

#include "pc/Speaker.h"

namespace vyn::audio {

class LiveSound {
public:
    virtual ~LiveSound() = default;
    // From a change of the speaker to hearing it: the feed's latency and the device's buffer.
    virtual double latencySeconds() const = 0;
    // Whether the sound device is open now: it is closed while the speaker stays silent.
    virtual bool deviceOpen() const = 0;
};

// Opens the default sound device and follows `speaker` until the object goes. nullptr, and the reason, when there is no sound to be had. With a
// `speed` other than 1 the host runs emulated time that many times as fast as the wall clock,
// and the sound follows: the tones keep their pitch and last 1 / speed as long.
std::unique_ptr<LiveSound> openLiveSound(Speaker& speaker, std::string* whyNot, double speed = 1);

}  // namespace vyn::audio
