#include "host/audio/SdlSound.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include "host/audio/LiveSoundFeed.h"
#include "host/sdl/SdlLibrary.h"

namespace vyn::audio {
namespace {

// 256 samples: the device asks every 5.3 ms, well inside the feed's latency.
constexpr Uint16 kDeviceBuffer = 256;
// What the feed needs beyond the device's buffer, should the device insist on a larger one.
constexpr Time kFeedMargin = 10 * kUnitsPerSecond / 1000;

std::int64_t wallNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ALSA's library reports each device it fails to open on standard error, eight lines on a
// machine without a sound card, and SDL logs its own choices there: while the device is
// opened they go to /dev/null, and the one line of our own says what matters.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

class SdlSound final : public LiveSound {
public:
    explicit SdlSound(Speaker& speaker) : speaker_(speaker) {}

    bool open(std::string* whyNot) {
        if (!sdl::loadSdl(whyNot)) return false;
        // The hosts handle the signals themselves.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(whyNot);
        subsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = kDeviceBuffer;
        want.callback = &SdlSound::fill;
        want.userdata = this;
        // Whatever the device really runs at, SDL converts to it: the samples stay ours.
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) return fail(whyNot);
        const Time buffer = static_cast<Time>(have.samples) * kUnitsPerSecond / have.freq;
        latency_ = std::max(kLiveLatency, buffer + kFeedMargin);
        bufferSeconds_ = toSeconds(buffer);
        feed_.emplace(SynthSettings{}, wallNanoseconds(), latency_);
        previous_ = std::move(speaker_.onChange);
        speaker_.onChange = [this](const SpeakerChange& change) {
            feed_->push(change, wallNanoseconds());
            if (previous_) previous_(change);
        };
        if (speaker_.sounding() != 0 && !speaker_.timeline().empty()) feed_->push(speaker_.timeline().back(), wallNanoseconds());
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    ~SdlSound() override {
        if (device_ != 0) {
            speaker_.onChange = std::move(previous_);
            SDL_CloseAudioDevice(device_);  // waits for a running callback
        }
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    double latencySeconds() const override { return toSeconds(latency_) + bufferSeconds_; }

private:
    bool fail(std::string* whyNot) {
        if (whyNot) *whyNot = std::string("no audio device: ") + SDL_GetError();
        return false;
    }

    static void fill(void* self, Uint8* stream, int bytes) {
        auto* sound = static_cast<SdlSound*>(self);
        const auto samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
        sound->feed_->pull(std::span(reinterpret_cast<std::int16_t*>(stream), samples), wallNanoseconds());
    }

    Speaker& speaker_;
    std::optional<LiveSoundFeed> feed_;  // made once the device's buffer is known
    Time latency_ = kLiveLatency;
    std::function<void(const SpeakerChange&)> previous_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    double bufferSeconds_ = 0;
};

}  // namespace

std::unique_ptr<LiveSound> openSdlSound(Speaker& speaker, std::string* whyNot) {
    const QuietStandardError quiet;
    auto sound = std::make_unique<SdlSound>(speaker);
    if (!sound->open(whyNot)) sound.reset();
    return sound;
}

}  // namespace vyn::audio
