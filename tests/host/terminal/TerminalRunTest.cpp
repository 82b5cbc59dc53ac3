// The real program live in pseudo-terminals, read back through libvterm: what it draws is the
// emulated screen cell for cell, and every way out leaves the terminal as it was.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include "LiveRun.h"
#include "app/RunDriver.h"
#include "PtyRun.h"
#include "host/record/CastFile.h"
#include "pc/Cp437.h"
#include "pc/ProgramExit.h"
#include "script/Demo.h"

namespace vyn::test {
namespace {

using terminal::TerminalSize;

// --- the real program ------------------------------------------------------------------------

TEST(TerminalRun, WithoutATerminalItExitsTwoWithOneLineSayingWhatItNeeds) {
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Descriptors 0 and 1 go to /dev/null, so neither input nor output is a terminal; only
        // standard error is kept, through the pipe.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(err[1], 2);
        // An exec that fails ends in status 127, which cannot be mistaken for the 2 the test
        // expects.
        const std::string path = PtyRun::programPath();
        ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(err[1]);
    // The parent's own write end had to be closed first: read returns 0 only when no copy of it is
    // open, and the child's copies go when it exits.
    std::string said;
    char buffer[256];
    // Reading to the end before waitpid keeps the child from blocking on a full pipe while the
    // parent waits for it.
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(exitCodeOf(status), 2);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("terminal"), std::string::npos) << said;
}

// One case of PictureRun. The monitor is not derived from the adapter, so the two must be chosen
// to match; truecolor sets both the program's environment and the colours the comparison expects.
struct Picture {
    const char* name;
    const char* adapter;
    Monitor monitor;
    TerminalSize size;
    bool truecolor;
};

class PictureRun : public ::testing::TestWithParam<Picture> {};

// Checks twice: the live screen against a headless run of the same arguments, and then the cells
// captured as the alternate screen was left against the dump the live program wrote itself.
TEST_P(PictureRun, TheTerminalShowsTheEmulatedScreenCellForCell) {
    const Picture& p = GetParam();
    const std::vector<std::string> args{"--show", p.name, "--adapter", p.adapter};
    const DumpedScreen expected = headlessScreen(args, p.monitor);
    const std::string dump = tempPath(std::string(p.name) + ".txt");
    std::vector<std::string> live = args;
    // The dump path goes only into the live run's arguments; args stays as the headless run got
    // it.
    live.insert(live.end(), {"--dump", dump});
    PtyRun run(p.size, PtyRun::program(live, environment(p.truecolor)));
    std::string last;
    // The difference is stored before altScreen is tested, so a timeout reports the latest
    // mismatch even if the program never reached the alternate screen.
    const bool shown = run.pumpUntil([&] {
        last = differenceFrom(run.screen().cells(), p.size, expected, p.truecolor);
        return run.screen().altScreen() && last.empty();
    });
    EXPECT_TRUE(shown) << last;
    run.type("k");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 0);
    expectTerminalGivenBack(run);
    // The snapshot is optional and empty if the alternate screen was never left, so this must stop
    // the test before it is dereferenced.
    ASSERT_TRUE(run.screen().lastAltScreen());
    EXPECT_EQ(differenceFrom(*run.screen().lastAltScreen(), p.size, readDump(dump, p.monitor), p.truecolor), "");
}

// 80 by 25 fits the picture exactly, while 100 by 30 leaves 20 columns and 5 rows over, so placing
// the picture in a larger terminal is tested as well.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureRun,
    ::testing::Values(Picture{"InfoMenuScreen", "vga", Monitor::colour, {80, 25}, true},
                      Picture{"CrossTabScreen", "vga", Monitor::colour, {100, 30}, true},
                      Picture{"PriceScreen", "vga", Monitor::colour, {90, 27}, false},
                      Picture{"InfoMenuScreen", "mda", Monitor::monochrome, {80, 25}, false},
                      Picture{"ScoreEntryScreen", "vga-analog-mono", Monitor::greyscale, {80, 25}, true}),
    [](const ::testing::TestParamInfo<Picture>& named) {
        // googletest does not accept a hyphen in a parameter name, so vga-analog-mono becomes
        // vga_analog_mono. The adapter is part of the name because InfoMenuScreen occurs twice and
        // names must be unique.
        std::string adapter = named.param.adapter;
        std::replace(adapter.begin(), adapter.end(), '-', '_');
        return std::string(named.param.name) + "_" + adapter + "_" + std::to_string(named.param.size.columns) +
               (named.param.truecolor ? "_truecolor" : "_indexed");
    });

TEST(TerminalRun, QInATimedWaitEndsTheShowOnTheEmulatedScreenAndGivesTheTerminalBack) {
    const TerminalSize size{100, 30};
    const std::string dump = tempPath("quit.txt");
    PtyRun run(size, PtyRun::program({"--clock", "09:00:00", "--dump", dump}, environment(true)));
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().contains("Press Any Key To Begin Demo"); }));
    run.type("a");
    std::optional<int> status;
    // Each try waits up to 0.3 seconds for the exit, so the loop gives up after about 30 seconds.
    // It stops as soon as a status arrives, and no key is typed to a program that has been seen to
    // end.
    for (int i = 0; i < 100 && !status; ++i) {  // Q advances the untimed steps and quits in the first timed wait
        run.type("q");
        status = run.waitForExit(0.3);
    }
    // Reached without a status only when all the tries ran out; the default wait then gives the
    // program a last chance to end.
    if (!status) status = run.waitForExit();
    EXPECT_EQ(exitCodeOf(status), 0);
    expectTerminalGivenBack(run);
    ASSERT_TRUE(run.screen().lastAltScreen());
    EXPECT_EQ(differenceFrom(*run.screen().lastAltScreen(), size, readDump(dump, Monitor::colour), true), "");
}

TEST(TerminalRun, EscInTheClosingEndsTheShowAndGivesTheTerminalBack) {
    const TerminalSize size{80, 25};
    const std::string dump = tempPath("closing.txt");
    PtyRun run(size, PtyRun::program({"--dump", dump}, environment(false)));
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().contains("Press Any Key To Begin Demo"); }));
    // Any key but Space and Q skips a step: on to the menu.
    const auto menuShown = [&] { return run.screen().contains("INFORMATION MENU") && run.screen().contains("key to end demo"); };
    bool onMenu = false;
    // One key per 0.1 seconds at most, for about 90 seconds in all. pumpUntil returns early when
    // both menu texts are on the screen, and from then on no more x is typed.
    for (int i = 0; i < 900 && !onMenu; ++i) {
        run.type("x");
        onMenu = run.pumpUntil(menuShown, 0.1);
    }
    ASSERT_TRUE(onMenu) << run.screen().text();
    // The menu wait flushes what was typed while the menu arrived, so Q again if the closing
    // does not begin; but never while it may be beginning, for a Q that reached the closing
    // would mean "see the demo again".
    bool closing = false;
    for (int i = 0; i < 10 && !closing; ++i) {
        run.type("q");
        // A try lasts up to 8 seconds, which leaves a closing that has begun the time to show its
        // text before another Q could be sent.
        closing = run.pumpUntil([&] { return run.screen().contains("To order"); }, 8);
    }
    ASSERT_TRUE(closing) << run.screen().text();
    // Esc is typed only once the screen itself mentions it, which may come well after the first
    // text of the closing; hence the longer limit.
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().contains("Esc"); }, 60)) << run.screen().text();
    run.type("\x1b");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 0);
    expectTerminalGivenBack(run);
    ASSERT_TRUE(run.screen().lastAltScreen());
    EXPECT_EQ(differenceFrom(*run.screen().lastAltScreen(), size, readDump(dump, Monitor::colour), false), "");
}

// One way to end the show. A nonzero signo is sent as a signal and keys is then ignored; with
// signo 0 the keys are typed instead.
struct WayOut {
    const char* what;
    std::string keys;
    int signo;
    int exitCode;  // 128 + signal for a death by signal
};

class LeavingTheShow : public ::testing::TestWithParam<WayOut> {};

TEST_P(LeavingTheShow, LeavesTheTerminalAsItWas) {
    const WayOut& way = GetParam();
    PtyRun run({100, 30}, PtyRun::program({}, environment(true)));
    // The show must already be on the alternate screen with its title drawn. Leaving any earlier
    // could find a terminal that had not been changed yet, and the check afterwards would prove
    // nothing.
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().altScreen() && run.screen().contains("R E S E A R C H"); }));
    // The Ctrl-C case takes the typed path, as byte 3 through the pseudo-terminal, whereas the
    // SIGINT case is sent straight to the program. Both must end in 130, which is 128 + 2.
    if (way.signo) run.signal(way.signo);
    else run.type(way.keys);
    EXPECT_EQ(exitCodeOf(run.waitForExit()), way.exitCode) << way.what;
    expectTerminalGivenBack(run);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheShow,
                         ::testing::Values(WayOut{"Ctrl-C", "\x03", 0, 130}, WayOut{"SIGINT", "", SIGINT, 130},
                                           WayOut{"SIGTERM", "", SIGTERM, 143}, WayOut{"SIGHUP", "", SIGHUP, 129},
                                           WayOut{"SIGQUIT, a fatal signal", "", SIGQUIT, 128 + SIGQUIT}),
                         [](const ::testing::TestParamInfo<WayOut>& named) {
                             std::string n = named.param.what;
                             // The name is cut at the first comma, space or hyphen and the index
                             // added, so "Ctrl-C" gives Ctrl0 and "SIGQUIT, a fatal signal" gives
                             // SIGQUIT4. A name without any of these, such as SIGINT, is kept
                             // whole.
                             return n.substr(0, n.find_first_of(", -")) + std::to_string(named.index);
                         });

TEST(TerminalRun, ATooSmallTerminalShowsTheSizesAndTheScreenComesBackWholeWhenItFits) {
    const std::vector<std::string> args{"--show", "InfoMenuScreen"};
    const DumpedScreen expected = headlessScreen(args, Monitor::colour);
    TerminalSize size{100, 30};
    PtyRun run(size, PtyRun::program(args, environment(true)));
    // size is captured by reference and read at each call, so it must match the terminal's real
    // size whenever this is used.
    const auto showsPicture = [&] { return differenceFrom(run.screen().cells(), size, expected, true).empty(); };
    ASSERT_TRUE(run.pumpUntil(showsPicture));
    run.resize({60, 20});
    // Both sizes have to be on the screen at once: the one needed and the one the terminal has
    // now.
    EXPECT_TRUE(run.pumpUntil([&] { return run.screen().contains("80 × 25") && run.screen().contains("60 × 20"); }));
    size = {100, 30};
    run.resize(size);
    // The full comparison with the headless picture is repeated, so finding a few familiar words
    // after the resize would not be enough.
    EXPECT_TRUE(run.pumpUntil(showsPicture));
    run.type("k");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 0);
    expectTerminalGivenBack(run);
}

TEST(TerminalRun, CtrlZStopsWithTheTerminalGivenBackAndTheShowComesBackWhole) {
    const std::vector<std::string> args{"--show", "InfoMenuScreen"};
    const DumpedScreen expected = headlessScreen(args, Monitor::colour);
    const TerminalSize size{80, 25};
    // The program is a grandchild of the test here, so its process id has to be sent back through
    // a pipe.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const auto program = PtyRun::program(args, environment(true));
    // A shell's job control in miniature: the program in a process group of its own, in the
    // foreground, under a parent in the same session (or its stop would be discarded).
    PtyRun run(size, [&] {
        const pid_t job = ::fork();
        // Both the job and its parent call setpgid, so the group exists whichever runs first.
        // Taking the foreground from a background group raises SIGTTOU, which would stop the job,
        // so it is ignored for that call. The default is put back afterwards because an ignored
        // signal stays ignored across exec.
        if (job == 0) {
            ::setpgid(0, 0);
            ::signal(SIGTTOU, SIG_IGN);
            ::tcsetpgrp(0, ::getpid());
            ::signal(SIGTTOU, SIG_DFL);
            program();
            ::_exit(127);
        }
        ::setpgid(job, job);
        // A pid_t is far smaller than the size up to which pipe writes are atomic, so the reader
        // gets it in one piece.
        [[maybe_unused]] const ssize_t n = ::write(report[1], &job, sizeof job);
        // Without WUNTRACED, waitpid returns when the job ends and not when it stops, so this
        // parent stays alive through the Ctrl-Z. It then passes the result on: an exit code
        // unchanged, a death by signal as 128 plus its number.
        int status = 0;
        ::waitpid(job, &status, 0);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    });
    pid_t job = 0;
    // Blocks until the intermediate process has written the id, so job is valid in everything that
    // follows.
    ASSERT_EQ(::read(report[0], &job, sizeof job), static_cast<ssize_t>(sizeof job));
    ::close(report[0]);
    ::close(report[1]);
    const auto showsPicture = [&] {
        return run.screen().altScreen() && differenceFrom(run.screen().cells(), size, expected, true).empty();
    };
    ASSERT_TRUE(run.pumpUntil(showsPicture));
    run.type("\x1a");
    // The stop is checked on the job itself, since the process the pseudo-terminal started is only
    // its waiting parent.
    ASSERT_TRUE(run.pumpUntil([&] { return PtyRun::stopped(job); }));
    // What the job wrote just before stopping may still be unread in the pseudo-terminal; it has
    // to reach the emulator before the terminal is checked.
    run.pumpFor(0.1);
    expectTerminalGivenBack(run);
    ::kill(job, SIGCONT);
    // After SIGCONT the job must return to the alternate screen and draw the entire picture again,
    // since the check above found the terminal given back.
    EXPECT_TRUE(run.pumpUntil(showsPicture));
    run.type("k");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 0);
    expectTerminalGivenBack(run);
}

// --- the terminal run with programs of the test's own ----------------------------------------

// Runs `body` as the program of a terminal run in a pseudo-terminal, as main would.
std::function<void()> terminalRunOf(ProgramBody body, const std::string& dump = "") {
    return [body, dump]() noexcept {  // noexcept: an exception leaving the run is uncaught, as in main
        Options options;
        // body and dump are captured by value because the function runs later, in the child. The
        // setenv calls and the _exit below therefore affect that process and not the test's own,
        // and _exit skips the exit handlers inherited from the test program.
        if (!dump.empty()) options.dumpFile = dump;
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("COLORTERM", "truecolor", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::_exit(exitStatus(runOnHost(options, RunHost::terminal, ConsoleSetup{"", "/nonexistent", {"PATH=/usr/bin:/bin"}}, body)));
    };
}

// Every character on every attribute, blinking ones included.
void drawPattern(Demo& demo) {
    // Fills the 80 by 25 text cells, with the character at the even offset and the attribute at
    // the odd one. As 37 is odd, 256 successive cells take all 256 attribute values: cell 0 gets
    // 11, cell 1 gets 48 and cell 7 gets 270 % 256 = 14.
    for (std::uint16_t i = 0; i < 2000; ++i) {
        demo.machine().poke(0xB800, static_cast<std::uint16_t>(2 * i), static_cast<std::uint8_t>(i % 256));
        demo.machine().poke(0xB800, static_cast<std::uint16_t>(2 * i + 1), static_cast<std::uint8_t>((i * 37 + 11) % 256));
    }
}

TEST(TerminalRun, ARuntimeErrorIsReportedOnTheShellsScreenAfterTheTerminalIsGivenBack) {
    PtyRun run({80, 25}, terminalRunOf([](Demo& demo) {
        drawPattern(demo);
        demo.toolkit().WaitTicks(4);
        demo.console().MoveCursor(0, 1);  // a misuse the console cannot serve
    }));
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 1);
    expectTerminalGivenBack(run);
    const auto& t = run.transcript();
    const auto message = t.find("Illegal function call");
    ASSERT_NE(message, std::string::npos);
    // The first occurrence of the message must follow the last switch back to the main screen. If
    // that switch was never sent, rfind gives npos, the largest value, and the check fails as
    // well.
    EXPECT_GT(message, t.rfind("\x1b[?1049l"));
    // The order in the transcript does not show that the text stayed visible, so the final screen
    // is searched too.
    EXPECT_TRUE(run.screen().contains("Illegal function call"));
}

TEST(TerminalRun, AnUncaughtExceptionGivesTheTerminalBackBeforeTheProgramDies) {
    PtyRun run({80, 25}, terminalRunOf([](Demo& demo) {
        drawPattern(demo);
        demo.toolkit().WaitTicks(4);
        // The exception has to travel out of the run to the noexcept function made by
        // terminalRunOf, where std::terminate aborts the process; hence 128 + SIGABRT below.
        throw std::logic_error("the show broke");
    }));
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 128 + SIGABRT);
    expectTerminalGivenBack(run);
    const auto& t = run.transcript();
    const auto message = t.find("the show broke");
    ASSERT_NE(message, std::string::npos);
    // An earlier copy of the text, written while the alternate screen was still up, would also
    // fail, because find returns the first one.
    EXPECT_GT(message, t.rfind("\x1b[?1049l"));
}

TEST(TerminalRun, AChildProgramGetsTheNormalTerminalAndTheShowIsRedrawnAfterIt) {
    const std::string dump = tempPath("child.txt");
    const TerminalSize size{80, 25};
    PtyRun run(size, terminalRunOf(
                         [](Demo& demo) {
                             drawPattern(demo);
                             demo.toolkit().WaitTicks(4);
                             demo.console().RunChild("cat");
                             // Waiting for a key after the child keeps the program running, so
                             // that the redrawn screen can be seen before the test ends it with k.
                             demo.toolkit().GetKey();
                         },
                         dump));
    // This wait must come first: before the program starts, the terminal is also on the main
    // screen with its starting modes, and the next condition would hold at once.
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().altScreen(); }));
    // The child runs on the shell's screen, in cooked mode, with the cursor showing.
    ASSERT_TRUE(run.pumpUntil([&] { return !run.screen().altScreen() && sameModes(run.modes(), run.modesAtStart()); }));
    EXPECT_TRUE(run.screen().cursorVisible());
    run.type("hello child\n");
    EXPECT_TRUE(run.pumpUntil([&] { return run.screen().contains("hello child"); }));
    run.type("\x04");  // end of input: cat ends
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().altScreen(); }));
    run.type("k");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 0);
    expectTerminalGivenBack(run);
    ASSERT_TRUE(run.screen().lastAltScreen());
    // Each departure from the alternate screen replaces the snapshot, so this one comes from after
    // the child and shows whether the pattern was redrawn.
    EXPECT_EQ(differenceFrom(*run.screen().lastAltScreen(), size, readDump(dump, Monitor::colour), true), "");
}

// The tone log, the sound track, the transcript and the captions are written while the show
// runs: never into its own screen.
TEST(TerminalRun, AStreamedOutputOnTheShowsOwnTerminalIsRefusedBeforeItStarts) {
    for (const char* option : {"--tones", "--wav", "--transcript", "--captions"}) {
        PtyRun run({100, 30}, PtyRun::program({"--mute", option, "-"}, environment(true)));
        EXPECT_EQ(exitCodeOf(run.waitForExit()), 2) << option;
        // Comparing the entire transcript proves that nothing else was sent, not even a switch to
        // the alternate screen. The line ends in \r\n because the terminal's output processing
        // adds the carriage return.
        EXPECT_EQ(run.transcript(), std::string("vyndemo: ") + option + " '-' is the terminal the show runs in (give a file or a pipe)\r\n")
            << option;
    }
}

// What a FIFO has been sent so far, without waiting.
std::string drain(int fd, std::string& kept) {
    // fd must be non-blocking: read then fails when the FIFO is empty and returns 0 when it has no
    // writer, and either ends the loop. New bytes are added to kept, so a line split between two
    // calls is still found.
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) kept.append(buffer, static_cast<std::size_t>(n));
    return kept;
}

// A reader following the transcript and the captions through FIFOs gets each line as it is
// told, while the show still runs: the title's lines while it waits for its key, the header of
// the captions at once, and the title's cues once it has gone.
TEST(TerminalRun, TheTranscriptAndTheCaptionsReachAFifoAsTheShowGoes) {
    const std::string transcriptPath = tempPath("transcript.fifo"), captionsPath = tempPath("captions.fifo");
    ASSERT_EQ(::mkfifo(transcriptPath.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(captionsPath.c_str(), 0600), 0);
    // Open for reading first, so that the program's opening for writing does not wait.
    const int transcript = ::open(transcriptPath.c_str(), O_RDONLY | O_NONBLOCK);
    // A non-blocking open for reading succeeds at once even though the FIFO has no writer yet.
    const int captions = ::open(captionsPath.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(transcript, 0);
    ASSERT_GE(captions, 0);
    std::string text, cues;
    PtyRun run({100, 30}, PtyRun::program({"--mute", "--transcript", transcriptPath, "--captions", captionsPath}, environment(true)));
    EXPECT_TRUE(run.pumpUntil([&] { return drain(transcript, text).find("] Press Any Key To Begin Demo\n") != std::string::npos; })) << text;
    // rfind limited to position 0 is a test for how the text starts, so nothing may precede the
    // title's scene line.
    EXPECT_EQ(text.rfind("[0:00.0] Scene: Title\n", 0), 0u) << text;
    // Equality rather than a search: while the title still waits for its key, no cue may have been
    // written.
    EXPECT_EQ(drain(captions, cues), "WEBVTT\n\n");
    run.type("a");
    // The newlines on both sides require the title's text to be a complete line of its cue.
    EXPECT_TRUE(run.pumpUntil([&] { return drain(captions, cues).find("\nRESEARCH SOFTWARE FOR RADIO\n") != std::string::npos; })) << cues;
    EXPECT_TRUE(run.pumpUntil([&] { return drain(transcript, text).find("] Scene: Introduction\n") != std::string::npos; })) << text;
    run.type("\x03");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 130);
    expectTerminalGivenBack(run);
    ::close(transcript);
    ::close(captions);
    ::unlink(transcriptPath.c_str());
    ::unlink(captionsPath.c_str());
}

TEST(TerminalRun, ALiveCastHoldsWhatTheTerminalWasSentAtRisingTimes) {
    const TerminalSize size{100, 30};
    const std::vector<std::string> args{"--show", "InfoMenuScreen"};
    const DumpedScreen expected = headlessScreen(args, Monitor::colour);
    const std::string castPath = tempPath("live.cast");
    std::vector<std::string> live = args;
    live.insert(live.end(), {"--cast", castPath});
    PtyRun run(size, PtyRun::program(live, environment(true)));
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().altScreen() && differenceFrom(run.screen().cells(), size, expected, true).empty(); }));
    run.type("k");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 0);

    // The recording is read only after the program has exited, when nothing more can be written to
    // it.
    std::ifstream in(castPath);
    std::stringstream text;
    text << in.rdbuf();
    const CastFile cast = readCast(text.str());
    // The header's fields are looked up next, so a header that did not parse to an object stops
    // the test here.
    ASSERT_TRUE(cast.header.isObject());
    EXPECT_EQ(cast.header["width"].number(), 100);
    EXPECT_EQ(cast.header["height"].number(), 30);
    EXPECT_EQ(cast.header["env"]["TERM"].string(), "xterm-256color");
    double last = 0;
    for (const CastEvent& e : cast.events) {
        // Equal times are allowed; a step backwards, or a first event before zero, is not.
        EXPECT_GE(e.time, last);
        last = e.time;
        EXPECT_EQ(e.code, "o");
        // Each event must be one unbroken piece of what the terminal received. That alone would
        // not notice missing events; the replay below does that by rebuilding the picture.
        EXPECT_NE(run.transcript().find(e.data), std::string::npos) << "not sent to the terminal: " << e.data;
    }
    // VtermScreen takes rows before columns, the reverse of TerminalSize.
    VtermScreen replay(30, 100);
    replay.feed(outputUntil(cast, last));
    EXPECT_EQ(differenceFrom(replay.cells(), size, expected, true), "");
    ::unlink(castPath.c_str());
}

}  // namespace
}  // namespace vyn::test
