// Opening the live sound the way a real-time host does, before it takes the screen: muted,
// without a device, and with SDL's silent stand-in device.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app/StartSound.h"
#include "host/audio/LiveSound.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

// Whatever the code under test writes to file descriptor 2 while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() : path_(folder_.file("err")) {
        saved_ = ::dup(2);
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StandardErrorCapture() { restore(); }
    std::string text() {
        restore();
        return readFile(path_);
    }

private:
    void restore() {
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    TempFolder folder_;
    std::string path_;
    int saved_;
};

TEST(LiveSoundOpening, MutedOpensNothingAndSaysNothing) {
    Speaker speaker;
    Options muted;
    muted.mute = true;
    StandardErrorCapture stderrCapture;
    EXPECT_EQ(startSound(muted, speaker), nullptr);
    EXPECT_EQ(stderrCapture.text(), "");
    EXPECT_EQ(speaker.listeners(), 0u);
}

// The sound library's own chatter about the devices it tried stays off the screen: one line
// of ours says that the show runs silent, and why.
TEST(LiveSoundOpening, WithoutADeviceOneLineSaysTheShowRunsSilent) {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "vyn-no-such-device", 1);
    Speaker speaker;
    StandardErrorCapture stderrCapture;
    EXPECT_EQ(startSound(Options{}, speaker), nullptr);
    const std::string line = stderrCapture.text();
    EXPECT_EQ(line.rfind("vyndemo: no sound (", 0), 0u) << line;
    EXPECT_NE(line.find("); the show runs silent\n"), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_EQ(speaker.listeners(), 0u);
}

TEST(LiveSoundOpening, FollowsTheSpeakerUntilItGoes) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Speaker speaker;
    std::string whyNot;
    auto sound = audio::openLiveSound(speaker, &whyNot);
#if VYN_HAVE_SDL2
    ASSERT_NE(sound, nullptr) << whyNot;
    EXPECT_EQ(speaker.listeners(), 1u);
    EXPECT_LE(sound->latencySeconds(), 0.050);
    speaker.writeControl(0, 0xB6);
    speaker.writeData(0, 0xA9);
    speaker.writeData(0, 0x04);
    speaker.writeGate(0, 3);  // 1 kHz, through the hook to the device's thread
    sound.reset();
    EXPECT_EQ(speaker.listeners(), 0u);
    EXPECT_EQ(speaker.timeline().size(), 1u);
#else
    EXPECT_EQ(sound, nullptr);
    EXPECT_NE(whyNot.find("without SDL2"), std::string::npos);
#endif
}

#if VYN_HAVE_SDL2
// Polls `what` for up to five seconds of wall time; how long that took.
template <typename What>
std::optional<double> secondsUntil(What what) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        if (what()) return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

void startTone(Speaker& speaker, Time at) {
    speaker.writeControl(at, 0xB6);
    speaker.writeData(at, 0xA9);
    speaker.writeData(at, 0x04);
    speaker.writeGate(at, 3);
}

// A silent show keeps no device busy: half a second after the speaker fell silent and the
// device played that out, the device is closed; the next tone opens it again.
TEST(LiveSoundOpening, TheDeviceClosesWhileSilentAndOpensForTheNextTone) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Speaker speaker;
    std::string whyNot;
    auto sound = audio::openLiveSound(speaker, &whyNot);
    ASSERT_NE(sound, nullptr) << whyNot;
    EXPECT_TRUE(sound->deviceOpen());
    startTone(speaker, 0);
    speaker.writeGate(fromSeconds(0.05), 0);
    const auto closed = secondsUntil([&] { return !sound->deviceOpen(); });
    ASSERT_TRUE(closed);
    EXPECT_GE(*closed, 0.45);
    startTone(speaker, fromSeconds(2));
    EXPECT_TRUE(secondsUntil([&] { return sound->deviceOpen(); }));
    sound.reset();
    EXPECT_EQ(speaker.listeners(), 0u);
}
#endif

}  // namespace
}  // namespace vyn::test
