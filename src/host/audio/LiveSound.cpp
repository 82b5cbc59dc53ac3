#include "host/audio/LiveSound.h"

#include <ostream>

#if VYN_HAVE_SDL2
#include "host/audio/SdlSound.h"
#endif

namespace vyn::audio {

std::unique_ptr<LiveSound> openLiveSound(Speaker& speaker, std::string* whyNot, double speed) {
#if VYN_HAVE_SDL2
    return openSdlSound(speaker, whyNot, speed);
#else
    (void)speaker;
    (void)speed;
    if (whyNot) *whyNot = "this vyndemo was built without SDL2";
    return nullptr;
#endif
}

std::unique_ptr<LiveSound> startLiveSound(Speaker& speaker, bool mute, std::ostream& complaints, double speed) {
    if (mute) return nullptr;
    std::string whyNot;
    auto sound = openLiveSound(speaker, &whyNot, speed);
    if (!sound) complaints << "vyndemo: no sound (" << whyNot << "); the show runs silent\n" << std::flush;
    return sound;
}

}  // namespace vyn::audio
