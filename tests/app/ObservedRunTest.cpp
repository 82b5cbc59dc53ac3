// A run that is recorded is the run that is not: the same script with each output, and with all
// of them at once, presses its keys and sees its texts at the same moments, so that its tone log
// and its last screen are those of the run with none; and every output begins at the scene a
// run begins at, on that scene's clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Json.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

// A waitfor that fires while the menu is drawn and a key pressed at once (it reaches the menu
// only if the waitfor is looked at when the menu waits, as in a run without outputs), busy
// transitions, tunes, a tour left with Q and its order line.
constexpr const char* kScript =
    "wait 1 key Enter waitfor \"* VYN INFORMATION MENU *\" key 4 wait 3 key Enter "
    "waitfor \"* VYN INFORMATION MENU *\" key 2 waitfor \"and responses for each study.\" key Q";

// Asked with a name that can be written: a name that cannot is refused before the program
// says whether it has videos at all.
bool videoBuiltIn() {
    static const bool built = [] {
        const TempFolder folder;
        return runVyndemo({"--headless", "--quiet", "--keys", "wait 0", "--video", folder.file("x.mp4")}).err.find("not built in") ==
               std::string::npos;
    }();
    return built;
}

struct Observed {
    std::string tones, dump;
};

Observed observedRun(const std::string& adapter, const std::vector<std::string>& outputs, const TempFolder& folder) {
    std::vector<std::string> args{"--headless", "--quiet", "--adapter", adapter, "--keys", kScript,
                                  "--tones", folder.file("tones"), "--dump", folder.file("dump")};
    for (const std::string& o : outputs) args.push_back(o[0] == '@' ? folder.file(o.substr(1)) : o);
    const RunResult r = runVyndemo(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return {readFile(folder.file("tones")), readFile(folder.file("dump"))};
}

TEST(ObservedRun, EveryOutputLeavesTheTonesAndTheLastScreenAsWithoutOnEveryAdapterFamily) {
    std::vector<std::vector<std::string>> variants{
        {"--cast", "@show.cast"}, {"--wav", "@show.wav"}, {"--png", "@show.png"},
        {"--cast", "@show.cast", "--wav", "@show.wav", "--png", "@show.png", "--transcript", "@show.txt", "--captions", "@show.vtt"},
        {"--transcript", "@show.txt"}, {"--captions", "@show.vtt"},
    };
    if (videoBuiltIn()) {
        variants.push_back({"--video", "@show.mp4"});
        variants.back().insert(variants.back().end(), variants[3].begin(), variants[3].end());
        variants.insert(variants.begin(), {"--video", "@show.webm"});
    }
    for (const char* adapter : {"vga", "mda"}) {
        TempFolder plainFolder;
        const Observed plain = observedRun(adapter, {}, plainFolder);
        // The menu's keys reached the menu: the company page came, then the tour its Q ended.
        ASSERT_NE(plain.dump.find("8 0 0 - 5 5 5 - 0 1 9 9"), std::string::npos) << plain.dump;
        for (const auto& outputs : variants) {
            std::string named;
            for (const std::string& o : outputs) named += o + " ";
            SCOPED_TRACE(std::string(adapter) + ": " + named);
            TempFolder folder;
            const Observed recorded = observedRun(adapter, outputs, folder);
            EXPECT_EQ(recorded.tones, plain.tones);
            EXPECT_EQ(recorded.dump, plain.dump);
            for (const std::string& o : outputs) {
                if (o[0] != '@') continue;
                EXPECT_GT(std::filesystem::file_size(folder.file(o.substr(1))), 0u) << o;
            }
        }
    }
}

// A waitfor met while the menu looks for a key, a key, and then a timed step during the busy
// work that key starts: the step comes at its time, with no output as with any, not at the
// program's next wait (once the price page has been drawn whole).
TEST(ObservedRun, AStepTimedAfterAWaitforMetAtAKeyPollComesAtItsTimeWithOrWithoutOutputs) {
    const std::string keys = "wait 1 key Space waitfor \"INFORMATION MENU\" wait 2 waitfor \"INFORMATION MENU\" key 5 wait 0.3 dump @during "
                             "wait 3 dump @after";
    std::vector<std::string> during;
    for (const std::vector<std::string>& outputs : std::vector<std::vector<std::string>>{{}, {"--cast", "@show.cast"}, {"--transcript", "@show.txt"}}) {
        TempFolder folder;
        std::vector<std::string> args{"--headless", "--quiet"};
        for (const std::string& o : outputs) args.push_back(o[0] == '@' ? folder.file(o.substr(1)) : o);
        std::string script = keys;
        for (const char* name : {"during", "after"})
            script.replace(script.find(std::string("@") + name), std::string(name).size() + 1, folder.file(name));
        args.insert(args.end(), {"--keys", script});
        const RunResult r = runVyndemo(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        during.push_back(readFile(folder.file("during")));
        EXPECT_NE(during.back(), readFile(folder.file("after"))) << "the dump 0.3 s into the page came only once it was drawn";
    }
    EXPECT_EQ(during[1], during[0]);
    EXPECT_EQ(during[2], during[0]);
}

double wavSeconds(const std::string& path) { return static_cast<double>(std::filesystem::file_size(path) - 44) / 2 / 48000; }

// The closing begins by typing its order line with clicks: the first of them at its scene's
// start, not 84 seconds into the recordings; its heading is the transcript's first line, at 0.
TEST(ObservedRun, EveryOutputBeginsAtTheSceneTheRunBeginsAt) {
    TempFolder folder;
    const RunResult r = runVyndemo({"--headless", "--start", "closing", "--keys", "wait 20", "--tones", folder.file("tones"),
                                    "--wav", folder.file("wav"), "--cast", folder.file("cast"), "--transcript", folder.file("text")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string tones = readFile(folder.file("tones"));
    ASSERT_FALSE(tones.empty());
    EXPECT_LT(std::stod(tones.substr(0, tones.find(' '))), 0.1) << tones.substr(0, 80);
    EXPECT_LT(std::stod(tones.substr(tones.rfind('\n', tones.size() - 2) + 1)), 20.5);
    EXPECT_NEAR(wavSeconds(folder.file("wav")), 20.0, 0.5);
    const std::string cast = readFile(folder.file("cast"));
    const std::string events = cast.substr(cast.find('\n') + 1);
    bool markedAtZero = false;
    for (std::size_t at = 0; at < events.size();) {
        const std::size_t end = events.find('\n', at);
        const Json e = parseJson(events.substr(at, end - at));
        EXPECT_LE(e.array()[0].number(), 20.5);  // the run ends where the program next looks for a key
        if (e.array()[1].string() == "m") {
            EXPECT_EQ(e.array()[2].string(), "closing");
            markedAtZero = e.array()[0].number() == 0;
        }
        at = end + 1;
    }
    EXPECT_TRUE(markedAtZero);
    EXPECT_EQ(readFile(folder.file("text")).rfind("[0:00.0] Scene: Closing\n", 0), 0u);
}

}  // namespace
}  // namespace vyn::test
