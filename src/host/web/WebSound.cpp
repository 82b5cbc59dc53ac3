#include "host/web/WebSound.h"

#include <algorithm>

#include "render/BandLimitedStep.h"

namespace vyn::web {
namespace {

constexpr std::int64_t kLongestBlock = audio::kSampleRate / 10;

// The emulated time of the show's sample n (n well inside 64 bits: a day of samples is 4e9).
Time sampleTime(std::int64_t n) { return n * kUnitsPerSecond / audio::kSampleRate; }

}  // namespace

WebSound::WebSound(Speaker& speaker) : listening_(speaker.listen([this](const SpeakerChange& c) { change(c); })) {}

void WebSound::change(const SpeakerChange& c) {
    silentSince_ = c.divisor == 0 ? std::optional<Time>(c.at) : std::nullopt;
    if (!synth_) {
        if (c.divisor == 0) return;
        // A new stretch begins a few samples before its first change, so that the band-limited
        // step has room to rise.
        firstSample_ = std::max<std::int64_t>(0, audio::firstSampleFrom(c.at) - 1 - audio::BandLimitedStep::kReach);
        firstSampleTime_ = sampleTime(firstSample_);
        synth_.emplace();
    }
    synth_->change({c.at - firstSampleTime_, c.divisor});
}

void WebSound::catchUp(Time now, Page& page) {
    if (!page.soundRunning()) {
        synth_.reset();
        return;
    }
    if (!synth_) return;
    // The last samples before `now` wait for the changes that may still come at `now`: the
    // band-limited steps reach a little before their time.
    const std::int64_t end = audio::firstSampleFrom(now) - 1 - audio::BandLimitedStep::kReach - firstSample_;
    while (synth_->position() < end) {
        block_.resize(static_cast<std::size_t>(std::min(end - synth_->position(), kLongestBlock)));
        synth_->render(block_);
        page.play(block_);
    }
    if (silentSince_ && now - *silentSince_ > kTail) synth_.reset();
}

}  // namespace vyn::web
