// SDL2, and the fifty-odd libraries it brings, are loaded only for live sound or a window: the
// runs that need neither start without them. The dynamic loader's own report says what it
// loaded.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

namespace vyn::test {
namespace {

TEST(LibraryLoading, RunsWithoutSoundOrWindowLoadNoSdl) {
    TempFolder folder;
    const std::vector<std::vector<std::string>> runs = {
        {"--help"},
        {"--version"},
        {"--headless", "--keys", "wait 2"},
        {"--headless", "--show", "PriceScreen", "--keys", "wait 1 key Space"},
        {"--headless", "--keys", "wait 2", "--wav", folder.file("track.wav"), "--tones", folder.file("tones.txt")},
    };
    for (const auto& args : runs) {
        const RunResult r = runVyndemo(args, {"LD_DEBUG=libs"});
        EXPECT_EQ(r.exitCode, 0) << args.back() << "\n" << r.err;
        EXPECT_NE(r.err.find("libc.so"), std::string::npos) << "the loader reported nothing";
        EXPECT_EQ(r.err.find("libSDL2"), std::string::npos) << args.back();
    }
}

}  // namespace
}  // namespace vyn::test
