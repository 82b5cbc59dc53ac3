// Casts: the asciicast v2 format, and the cast of a headless run read back strictly and played
// through an independent terminal emulator.
#include <gtest/gtest.h>

#include <algorithm>

#include "CastFile.h"
#include "app/CastHeader.h"
#include "app/Program.h"
#include "host/headless/HeadlessHost.h"
#include "host/record/Asciicast.h"
#include "host/record/FrameCast.h"
#include "host/terminal/VtermScreen.h"
#include "pc/Cp437.h"
#include "script/Show.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

using terminal::ColourDepth;

TEST(AsciicastFormat, EventDataComesBackAsWritten) {
    const std::string cases[] = {
        "plain", "quote \" and backslash \\", "\x1b[?2026h\x1b[3;10H", "line\nfeed\rreturn\ttab", std::string("nul\0del\x7f", 8),
        "\u2584\u2580\u00C7\u263A",
    };
    for (const std::string& data : cases) {
        const Json event = parseJson(cast::eventLine(1.5, "o", data));
        ASSERT_EQ(event.array().size(), 3u);
        EXPECT_DOUBLE_EQ(event.array()[0].number(), 1.5);
        EXPECT_EQ(event.array()[1].string(), "o");
        EXPECT_EQ(event.array()[2].string(), data);
    }
}

TEST(AsciicastFormat, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"a\xff" "b", "a\uFFFD" "b"},
        {"\xc0\xaf", "\uFFFD\uFFFD"},          // overlong '/'
        {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xe2\x96", "\uFFFD\uFFFD"},          // cut short
        {"\xe2\x96\x84", "\u2584"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseJson(cast::eventLine(0, "o", c.in)).array()[2].string(), c.out);
}

TEST(AsciicastFormat, TheHeaderHoldsSizeTimeTitleAndEnvironment) {
    cast::Header h;
    h.width = 100;
    h.height = 30;
    h.timestamp = 1700000000;
    h.idleTimeLimit = 2.5;
    h.title = "vyndemo \"show\"";
    h.term = "xterm-256color";
    h.shell = "/bin/bash";
    const std::string line = cast::headerLine(h);
    ASSERT_EQ(line.back(), '\n');
    const Json j = parseJson(line);
    EXPECT_EQ(j["version"].number(), 2);
    EXPECT_EQ(j["width"].number(), 100);
    EXPECT_EQ(j["height"].number(), 30);
    EXPECT_EQ(j["timestamp"].number(), 1700000000);
    EXPECT_EQ(j["idle_time_limit"].number(), 2.5);
    EXPECT_EQ(j["title"].string(), "vyndemo \"show\"");
    EXPECT_EQ(j["env"]["TERM"].string(), "xterm-256color");
    EXPECT_EQ(j["env"]["SHELL"].string(), "/bin/bash");
}

TEST(IdleCap, StillsLongerThanTheLimitAreCutToIt) {
    const struct {
        std::optional<double> limit;
        std::vector<double> raw, placed;
    } cases[] = {
        {std::nullopt, {0, 1, 5, 5.5, 20}, {0, 1, 5, 5.5, 20}},
        {2.0, {0, 1, 5, 5.5, 20}, {0, 1, 3, 3.5, 5.5}},
        {2.0, {7, 7, 8}, {2, 2, 3}},  // the wait before the first event counts too
    };
    for (const auto& c : cases) {
        cast::IdleCap cap(c.limit);
        for (std::size_t i = 0; i < c.raw.size(); ++i) EXPECT_DOUBLE_EQ(cap.place(c.raw[i]), c.placed[i]) << i;
    }
}

// --- a headless run's cast ---------------------------------------------------------------

terminal::Frame shownFrame(const Machine& m) {
    terminal::Frame f;
    terminal::composeFrame(m.displayedPage(), m.profile().monitor, blinkShown(m.now()), f);
    return f;
}

// The screen as each scene begins.
class SceneScreens final : public FrameObserver {
public:
    Time nextLook() const override { return kNever; }
    void look(const Machine&) override {}
    void sceneStarted(const Machine& m, std::string_view name) override { scenes.push_back({std::string(name), shownFrame(m)}); }

    std::vector<std::pair<std::string, terminal::Frame>> scenes;
};

struct CastRun {
    CastFile cast;
    std::string text;
    terminal::Frame last;  // the screen when the run ended
    double end;
    SceneScreens scenes;
};

CastRun castRun(const std::string& script, ColourDepth colours, std::optional<double> idle = std::nullopt) {
    Machine machine(defaultAdapterProfile(), 9 * 3600.0);
    HeadlessHost host({parseScript(script), 1200, true});
    cast::FrameCast recording(castHeader(80, 25, "xterm-256color", idle), colours);
    SceneScreens scenes;
    machine.attach(host);
    // As a run's outputs do, from the program's first statement.
    Subscription castObserving, scenesObserving;
    const ProgramOutcome outcome = runProgram(machine, {}, [](Demo& demo) { RunShow(demo); }, [&] {
        castObserving = machine.observe(recording);
        scenesObserving = machine.observe(scenes);
    });
    EXPECT_EQ(outcome.exitCode, ExitCode::ok) << outcome.message;
    recording.finish(machine);
    return {readCast(recording.text()), recording.text(), shownFrame(machine), toSeconds(machine.now()), scenes};
}

std::string replayDifference(const CastRun& run, ColourDepth colours) {
    VtermScreen vt(25, 80);
    vt.feed(outputUntil(run.cast, 1e9));
    return frameDifference(vt.cells(), 80, run.last, 0, 0, Showing{colours});
}

constexpr const char* kToMenu = "wait 1 key Enter waitfor \"* VYN INFORMATION MENU *\" wait 4";

struct Moment {
    const char* name;
    const char* script;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

class CastReplay : public ::testing::TestWithParam<Moment> {};

TEST_P(CastReplay, PlayedThroughATerminalItEndsOnTheRunsLastScreen) {
    const CastRun run = castRun(GetParam().script, ColourDepth::direct);
    EXPECT_EQ(replayDifference(run, ColourDepth::direct), "");
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CastReplay,
    ::testing::Values(Moment{"title", "wait 1"},
                      Moment{"formula", "wait 1 key Enter waitfor \"3. Tell them you gave it to them.\" wait 0.5"},
                      Moment{"blinking", "wait 1 key Enter waitfor \"The key to the formula is Step #1\" wait 2.5"},
                      Moment{"midTransition", "wait 1 key Enter wait 9.37"}, Moment{"menu", kToMenu},
                      Moment{"features", "wait 1 key Enter waitfor \"* VYN INFORMATION MENU *\" wait 4 key 1 "
                                         "waitfor \"Master Music Data Base\" wait 1"},
                      Moment{"closing", "wait 1 key Enter waitfor \"* VYN INFORMATION MENU *\" wait 4 key Q "
                                        "waitfor \"8 0 0 - 5 5 5 - 0 1 9 9\" wait 1"}),
    [](const auto& named) { return std::string(named.param.name); });

// Every menu choice (each a few seconds after the menu is back, or its flush drops the key),
// the closing, Esc.
constexpr const char* kWholeShow =
    "wait 1 key Space waitfor \"* VYN INFORMATION MENU *\" wait 4 key 1 "
    "waitfor \"The Random Phone Generator will\" waitfor \"* VYN INFORMATION MENU *\" wait 4 key 2 "
    "waitfor \"and responses for each study.\" waitfor \"* VYN INFORMATION MENU *\" wait 4 key 3 "
    "waitfor \"press the Esc key from the VYN PanelSight Menu.\" wait 0.5 key Esc "
    "waitfor \"* VYN INFORMATION MENU *\" wait 4 key 4 waitfor \"ABOUT VYN RESEARCH INC.\" wait 4 key Enter "
    "waitfor \"* VYN INFORMATION MENU *\" wait 4 key 5 waitfor \"WHAT DOES THIS ALL COST?\" wait 4 key Enter "
    "waitfor \"* VYN INFORMATION MENU *\" wait 4 key Q waitfor \"Esc to quit\" wait 0.5 key Esc wait 1";

TEST(Cast, PlayedUpToEachSceneMarkerItShowsTheScreenAsThatSceneBegan) {
    const CastRun run = castRun(kWholeShow, ColourDepth::direct);
    std::vector<std::size_t> markers;
    for (std::size_t i = 0; i < run.cast.events.size(); ++i)
        if (run.cast.events[i].code == "m") markers.push_back(i);
    ASSERT_EQ(markers.size(), run.scenes.scenes.size());
    ASSERT_GE(markers.size(), 10u);
    std::vector<std::string> names;
    for (std::size_t k = 0; k < markers.size(); ++k) {
        const auto& [scene, frame] = run.scenes.scenes[k];
        EXPECT_EQ(run.cast.events[markers[k]].data, scene);
        names.push_back(scene);
        VtermScreen vt(25, 80);
        vt.feed(outputBefore(run.cast, markers[k]));
        EXPECT_EQ(frameDifference(vt.cells(), 80, frame, 0, 0, Showing{ColourDepth::direct}), "") << "at the marker of " << scene << " (" << k << ")";
    }
    for (const char* scene : {"title", "introduction", "menu", "music", "phone", "tally", "viewer", "company", "price", "closing"})
        EXPECT_NE(std::find(names.begin(), names.end(), scene), names.end()) << scene;
}

TEST(Cast, ARecordedRunIsTheRunThatIsNotRecorded) {
    TempFolder folder;
    const auto run = [&](const std::string& name, bool recorded) {
        std::vector<std::string> args{"--headless", "--keys", kWholeShow, "--tones", folder.file(name + ".tones"), "--dump",
                                      folder.file(name + ".dump")};
        if (recorded) args.insert(args.end(), {"--cast", folder.file(name + ".cast")});
        const RunResult r = runVyndemo(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
    };
    run("plain", false);
    run("recorded", true);
    EXPECT_EQ(readFile(folder.file("recorded.tones")), readFile(folder.file("plain.tones")));
    EXPECT_EQ(readFile(folder.file("recorded.dump")), readFile(folder.file("plain.dump")));
}

TEST(Cast, EachPaletteReplaysToTheSameScreen) {
    for (const ColourDepth colours : {ColourDepth::sixteen, ColourDepth::palette256, ColourDepth::direct}) {
        const CastRun run = castRun(kToMenu, colours);
        EXPECT_EQ(replayDifference(run, colours), "") << static_cast<int>(colours);
    }
}

TEST(Cast, IsAsciicastV2WithRisingTimesAndAtMostSixtyFramesASecond) {
    const CastRun run = castRun(kToMenu, ColourDepth::direct);
    const Json& h = run.cast.header;
    EXPECT_EQ(h["version"].number(), 2);
    EXPECT_EQ(h["width"].number(), 80);
    EXPECT_EQ(h["height"].number(), 25);
    EXPECT_TRUE(h["timestamp"].isNumber());
    EXPECT_TRUE(h["title"].isString());
    EXPECT_TRUE(h["env"]["TERM"].isString());
    EXPECT_TRUE(h["env"]["SHELL"].isString());
    ASSERT_GT(run.cast.events.size(), 100u);
    double last = 0, lastFrame = -1;
    for (std::size_t i = 0; i < run.cast.events.size(); ++i) {
        const CastEvent& e = run.cast.events[i];
        EXPECT_GE(e.time, last) << "event " << i;
        EXPECT_LE(e.time, run.end + 1e-6);
        last = e.time;
        if (e.code != "o") continue;
        // The frames of a run that is never told of a scene keep the live host's pace.
        if (lastFrame >= 0 && i + 1 < run.cast.events.size()) {
            EXPECT_GE(e.time - lastFrame, 1.0 / 60 - 2e-6) << "event " << i;
        }
        if (i > 0) lastFrame = e.time;
    }
}

TEST(Cast, TheIdleLimitCutsStillsAndKeepsEveryFrame) {
    const CastRun full = castRun(kToMenu, ColourDepth::direct);
    const CastRun cut = castRun(kToMenu, ColourDepth::direct, 0.5);
    EXPECT_EQ(cut.cast.header["idle_time_limit"].number(), 0.5);
    ASSERT_EQ(cut.cast.events.size(), full.cast.events.size());
    bool someCut = false;
    for (std::size_t i = 1; i < cut.cast.events.size(); ++i) {
        const double gap = cut.cast.events[i].time - cut.cast.events[i - 1].time;
        const double fullGap = full.cast.events[i].time - full.cast.events[i - 1].time;
        EXPECT_LE(gap, 0.5 + 2e-6) << i;
        EXPECT_NEAR(gap, std::min(fullGap, 0.5), 2e-6) << i;
        someCut = someCut || fullGap > 0.5;
        EXPECT_EQ(cut.cast.events[i].data, full.cast.events[i].data) << i;
    }
    EXPECT_TRUE(someCut) << "the run had no still to cut";
}

TEST(Cast, TwoHeadlessRunsWriteTheSameFile) {
    TempFolder folder;
    const std::vector<std::string> env = {"SOURCE_DATE_EPOCH=1700000000"};
    for (const char* name : {"a.cast", "b.cast"}) {
        const RunResult r = runVyndemo({"--headless", "--keys", kToMenu, "--cast", folder.file(name), "--cast-colour", "256"}, env);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    const std::string a = readFile(folder.file("a.cast"));
    EXPECT_EQ(a, readFile(folder.file("b.cast")));
    EXPECT_EQ(readCast(a).header["timestamp"].number(), 1700000000);
    EXPECT_NE(a.find("\\u001b[38;5;"), std::string::npos) << "not in 256 colours";
}

// The screen's 2000 characters as a dump shows them (code page 437 as Unicode), and their
// attributes.
struct DumpedScreen {
    std::vector<char32_t> characters;
    std::vector<int> attributes;
};

DumpedScreen readDump(const std::string& dump) {
    DumpedScreen s;
    std::size_t at = 0;
    for (int row = 0; row < 50; ++row) {
        const std::size_t end = dump.find('\n', at);
        const std::string line = dump.substr(at, end - at);
        if (row < 25) {
            std::size_t pos = 0;
            while (pos < line.size()) s.characters.push_back(*cp437::decodeUtf8(line, pos));
        } else {
            for (std::size_t c = 0; c + 1 < line.size(); c += 2) s.attributes.push_back(std::stoi(line.substr(c, 2), nullptr, 16));
        }
        at = end + 1;
    }
    return s;
}

// The busy work of the title and the introduction (colour cycling, the split opening, the
// reveal, the puzzle) as the cast holds it: every cell that stood still for a tenth of a second
// is in the cast played to that moment as the run's dumps show it then.
TEST(Cast, HoldsEveryChangeOfBusyWorkAtItsEmulatedTime) {
    TempFolder folder;
    constexpr double kStep = 0.05, kUntil = 40;
    const auto dumpName = [&](int i) { return folder.file(std::string("d").append(std::to_string(i))); };
    std::string script;
    for (int i = 0; i * kStep <= kUntil; ++i) {
        script.append(" at ").append(std::to_string(i * kStep)).append(" dump ").append(dumpName(i));
        if (i * kStep == 1) script += " key Enter";  // the title's key, a second in
    }
    const RunResult r = runVyndemo({"--headless", "--keys", script, "--cast", folder.file("cast")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const CastFile cast = readCast(readFile(folder.file("cast")));
    std::vector<DumpedScreen> dumps;
    for (int i = 0; i * kStep <= kUntil; ++i) dumps.push_back(readDump(readFile(dumpName(i))));
    int cellsChecked = 0;
    for (std::size_t i = 2; i < dumps.size(); ++i) {
        VtermScreen vt(25, 80);
        vt.feed(outputUntil(cast, static_cast<double>(i) * kStep));
        for (std::size_t cell = 0; cell < 2000; ++cell) {
            const char32_t c = dumps[i].characters[cell];
            const int a = dumps[i].attributes[cell];
            bool still = true;
            for (std::size_t k = i - 2; k < i; ++k) still = still && dumps[k].characters[cell] == c && dumps[k].attributes[cell] == a;
            if (!still || (a & 0x80)) continue;  // what blinks shows in its phase
            const char32_t shown = vt.cell(static_cast<int>(cell / 80), static_cast<int>(cell % 80)).character;
            // A blank and a character 0 look alike.
            if (c == U' ' && shown == U' ') continue;
            ++cellsChecked;
            ASSERT_EQ(shown, c) << "at " << static_cast<double>(i) * kStep << " s, row " << cell / 80 + 1 << " column " << cell % 80 + 1;
        }
    }
    EXPECT_GT(cellsChecked, 100000);
}

}  // namespace
}  // namespace vyn::test
