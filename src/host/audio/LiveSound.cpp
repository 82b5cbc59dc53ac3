#include "host/audio/LiveSound.h"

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

}  // namespace vyn::audio
