// SDL2 is loaded for live sound only when there can be sound: the show in a terminal loads it,
// a picture shown alone does not. Read from the running program's own memory map.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "PtyRun.h"

namespace vyn::test {
namespace {

bool loadsSdl(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find("libSDL2") != std::string::npos;
}

TEST(LiveLibraries, TheShowLoadsSdlForItsSoundAndAPictureAloneDoesNot) {
    const std::vector<std::string> environment{"TERM=xterm-256color", "PATH=/usr/bin:/bin", "HOME=/tmp", "LANG=C.UTF-8",
                                               "SDL_AUDIODRIVER=dummy"};
    const struct {
        std::vector<std::string> args;
        std::string shown;
        bool sdl;
    } cases[] = {
        {{"--show", "InfoMenuScreen"}, "INFORMATION MENU", false},
        {{"--clock", "09:00:00"}, "▄▄▄▄", VYN_HAVE_SDL2 != 0},
    };
    for (const auto& c : cases) {
        PtyRun run({100, 30}, PtyRun::program(c.args, environment));
        ASSERT_TRUE(run.pumpUntil([&] { return run.screen().contains(c.shown); })) << c.args[0];
        EXPECT_EQ(loadsSdl(run.pid()), c.sdl) << c.args[0];
        run.signal(SIGTERM);
        EXPECT_TRUE(run.waitForExit());
    }
}

}  // namespace
}  // namespace vyn::test
