#pragma once
// The speaker heard in the page: the same band-limited synthesis as the sound track and the
// native hosts, rendered on the show's side up to the emulated present and handed to the page,
// which plays what it is given as soon as it can. Nothing is made while the page's sound has
// not started (browsers wait for a key or a click) or while the speaker rests: a synthesiser
// is made for each stretch of sound, from its first change until a while after its last, so
// that a quiet show costs the page nothing.
#include <optional>
#include <vector>

#include "host/web/Page.h"
#include "pc/Speaker.h"
#include "render/SpeakerSynth.h"

namespace vyn::web {

class WebSound {
public:
    // After the speaker falls silent, the ramp and the filters' tails are heard out this long.
    static constexpr Time kTail = kUnitsPerSecond / 20;

    // Follows `speaker` until the object goes.
    explicit WebSound(Speaker& speaker);
    WebSound(const WebSound&) = delete;
    WebSound& operator=(const WebSound&) = delete;

    // The samples up to emulated time `now`, to the page (or nowhere while it has no sound).
    void catchUp(Time now, Page& page);
    // Whether a stretch of sound is being made (tests, measurements).
    bool sounding() const { return synth_.has_value(); }

private:
    void change(const SpeakerChange& change);

    // The stretch's synthesiser; its sample 0 is the show's sample `firstSample_`.
    std::optional<audio::SpeakerSynth> synth_;
    std::int64_t firstSample_ = 0;
    Time firstSampleTime_ = 0;
    std::optional<Time> silentSince_;
    std::vector<float> block_;
    Subscription listening_;  // last: it ends before anything it feeds
};

}  // namespace vyn::web
