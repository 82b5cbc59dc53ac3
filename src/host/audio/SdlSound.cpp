#include "host/audio/SdlSound.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include "host/audio/LiveSoundFeed.h"
#include "host/sdl/SdlLibrary.h"

namespace vyn::audio {
namespace {

// 256 samples: the device asks every 5.3 ms, well inside the feed's latency.
constexpr Uint16 kDeviceBuffer = 256;
// What the feed needs beyond the device's buffer, should the device insist on a larger one.
constexpr Time kFeedMargin = 10 * kUnitsPerSecond / 1000;
// Silence played before the device is closed: longer than the pauses inside a tune or between
// typed clicks, so that it stays open while the show makes sound.
constexpr std::int64_t kQuietBeforeClosing = kSampleRate / 2;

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

// The device plays while there is sound to play. Once the speaker has been silent and the
// device has played out what it was given for kQuietBeforeClosing, a keeper thread closes it,
// so that a silent show costs no wake-ups and no synthesis; the next change of the speaker has
// the keeper open it again, and the feed places that change anew on the new device.
class SdlSound final : public LiveSound {
public:
    SdlSound(Speaker& speaker, double speed) : speaker_(speaker), thousandths_(static_cast<std::int64_t>(speed * 1000 + 0.5)) {}

    bool open(std::string* whyNot) {
        if (!sdl::loadSdl(whyNot)) return false;
        // The hosts handle the signals themselves.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(whyNot);
        subsystem_ = true;
        SDL_AudioSpec have{};
        device_ = openDevice(&have);
        if (device_ == 0) return fail(whyNot);
        deviceOpen_ = true;
        const Time buffer = static_cast<Time>(have.samples) * kUnitsPerSecond / have.freq;
        latency_ = std::max(kLiveLatency, buffer + kFeedMargin);
        bufferSeconds_ = toSeconds(buffer);
        feed_.emplace(SynthSettings{}, wallNanoseconds(), latency_);
        listening_ = speaker_.listen([this](const SpeakerChange& change) { heard(change); });
        if (speaker_.sounding() != 0) heard(speaker_.lastChange());
        SDL_PauseAudioDevice(device_, 0);
        keeper_ = std::thread([this] { keepDevice(); });
        return true;
    }

    ~SdlSound() override {
        listening_.reset();
        if (keeper_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                stopping_ = true;
            }
            wake_.notify_one();
            keeper_.join();
        }
        if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    double latencySeconds() const override { return toSeconds(latency_) + bufferSeconds_; }

    bool deviceOpen() const override {
        const std::lock_guard lock(mutex_);
        return deviceOpen_;
    }

private:
    // The feed lays times onto the device's samples as they come: emulated times at another
    // speed are brought to the wall clock's pace first.
    SpeakerChange onWallTime(SpeakerChange change) const {
        change.at = static_cast<Time>(static_cast<__int128>(change.at) * 1000 / thousandths_);
        return change;
    }

    bool fail(std::string* whyNot) {
        if (whyNot) *whyNot = std::string("no audio device: ") + SDL_GetError();
        return false;
    }

    SDL_AudioDeviceID openDevice(SDL_AudioSpec* have) {
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = kDeviceBuffer;
        want.callback = &SdlSound::fill;
        want.userdata = this;
        // Whatever the device really runs at, SDL converts to it: the samples stay ours.
        SDL_AudioSpec obtained{};
        return SDL_OpenAudioDevice(nullptr, 0, &want, have ? have : &obtained, 0);
    }

    // The machine's thread, as the speaker changes.
    void heard(const SpeakerChange& change) {
        const std::lock_guard lock(mutex_);
        feed_->push(onWallTime(change), wallNanoseconds());
        ++changes_;
        drained_ = false;
        if (!deviceOpen_ && !lost_) {
            reopen_ = true;
            wake_.notify_one();
        }
    }

    static void fill(void* self, Uint8* stream, int bytes) {
        auto* sound = static_cast<SdlSound*>(self);
        const auto samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
        const std::lock_guard lock(sound->mutex_);
        sound->feed_->pull(std::span(reinterpret_cast<std::int16_t*>(stream), samples), wallNanoseconds());
        if (!sound->drained_ && sound->feed_->quietSamples() >= kQuietBeforeClosing) {
            sound->drained_ = true;
            sound->drainedAt_ = sound->changes_;
            sound->wake_.notify_one();
        }
    }

    // The keeper's thread: closes the device once it is drained, opens it again when wanted.
    void keepDevice() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || (deviceOpen_ ? drained_ : reopen_); });
            if (stopping_) return;
            if (deviceOpen_) {
                const std::uint64_t drainedAt = drainedAt_;
                const SDL_AudioDeviceID device = device_;
                lock.unlock();
                SDL_CloseAudioDevice(device);
                lock.lock();
                device_ = 0;
                deviceOpen_ = drained_ = false;
                // A change that came while the device was being closed still needs it.
                reopen_ = changes_ != drainedAt;
            } else {
                reopen_ = false;
                lock.unlock();
                SDL_AudioDeviceID device;
                {
                    const QuietStandardError quiet;
                    device = openDevice(nullptr);
                }
                if (device != 0) SDL_PauseAudioDevice(device, 0);
                lock.lock();
                device_ = device;
                deviceOpen_ = device != 0;
                // A device that went away leaves the rest of the show silent.
                lost_ = device == 0;
            }
        }
    }

    Speaker& speaker_;
    std::int64_t thousandths_;  // the host's speed
    std::optional<LiveSoundFeed> feed_;  // made once the device's buffer is known
    Time latency_ = kLiveLatency;
    Subscription listening_;
    bool subsystem_ = false;
    double bufferSeconds_ = 0;

    // Between the machine's thread, the device's callback and the keeper.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    SDL_AudioDeviceID device_ = 0;
    bool deviceOpen_ = false;
    bool drained_ = false;      // the device has played out all there was
    std::uint64_t changes_ = 0;  // speaker changes pushed so far
    std::uint64_t drainedAt_ = 0;
    bool reopen_ = false;
    bool lost_ = false;
    bool stopping_ = false;
    std::thread keeper_;
};

}  // namespace

std::unique_ptr<LiveSound> openSdlSound(Speaker& speaker, std::string* whyNot, double speed) {
    const QuietStandardError quiet;
    auto sound = std::make_unique<SdlSound>(speaker, speed);
    if (!sound->open(whyNot)) sound.reset();
    return sound;
}

}  // namespace vyn::audio
