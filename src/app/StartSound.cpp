#include "app/StartSound.h"

#include "app/Complaint.h"

namespace vyn {

std::unique_ptr<audio::LiveSound> startSound(const Options& options, Speaker& speaker) {
    if (options.mute || options.show) return nullptr;
    std::string whyNot;
    auto sound = audio::openLiveSound(speaker, &whyNot, options.speed);
    if (!sound) complain("no sound (" + whyNot + "); the show runs silent");
    return sound;
}

}  // namespace vyn
