#include <gtest/gtest.h>

#include <filesystem>

#include "app/Options.h"
#include "app/Program.h"
#include "host/headless/HeadlessHost.h"
#include "script/Scenes.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

TEST(CommandLine, HelpAndVersionExitZero) {
    const RunResult help = runVyndemo({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* needle : {"--headless", "--keys", "--dump", "--tones", "--adapter", "--clock", "/M", "/C",
                               "Space", "Exit codes", "Illegal function call"})
        EXPECT_NE(help.out.find(needle), std::string::npos) << needle;
    const RunResult version = runVyndemo({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("vyndemo ", 0), 0u);
}

TEST(CommandLine, BadCommandLinesExitTwoWithAMessage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"}, {"--headless", "--adapter", "tandy"}, {"--headless", "--clock", "25:00:00"},
        {"--headless", "--keys"}, {"--headless", "--timeout", "-3"},
        {"--headless", "--keys", "wait 1", "--script", "x"},
    };
    for (const auto& args : bad) {
        const RunResult r = runVyndemo(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args.back();
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(CommandLine, ABadScriptNamesItsLineAndColumnAndNothingRuns) {
    TempFolder folder;
    const RunResult r = runVyndemo({"--headless", "--keys", "wait 1\nkey Q\n  kye Q", "--dump", folder.file("d")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 3, column 3"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("d")));
}

TEST(CommandLine, AnUnwritableOutputIsRefusedBeforeTheShow) {
    const RunResult r = runVyndemo({"--headless", "--dump", "/nonexistent-folder/d.txt"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("nonexistent-folder"), std::string::npos);
}

TEST(CommandLine, OptionsAreTakenAnywhereAndTheOtherWordsAreTheTail) {
    const Options o = parseOptions({"/M", "--headless", "x", "--dump=d", "--tones", "t"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.commandTail, "/M x");
    EXPECT_EQ(o.dumpFile, "d");
    EXPECT_EQ(o.tonesFile, "t");
    EXPECT_TRUE(o.warnings.empty());
    EXPECT_TRUE(parseOptions({"-h"}).help);
    EXPECT_TRUE(parseOptions({"-V"}).version);
}

TEST(CommandLine, DoubleDashEndsTheOptionsAndAnOptionNameInTheTailIsWarnedOf) {
    const Options o = parseOptions({"--headless", "--", "/C /M", "--dump", "x"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.commandTail, "/C /M --dump x");
    EXPECT_FALSE(o.dumpFile);
    ASSERT_EQ(o.warnings.size(), 1u);
    EXPECT_NE(o.warnings[0].find("'--dump'"), std::string::npos) << o.warnings[0];
    EXPECT_TRUE(parseOptions({"--", "/M", "--frob"}).warnings.empty());
}

// A scene's name or an option's without its dashes, as a word of the tail: most likely meant as
// --start or the option, so one line says so; the tail stays what the words say.
TEST(CommandLine, ATailWordNamingASceneOrAnOptionIsWarnedOfAndStaysInTheTail) {
    for (const SceneInfo& scene : sceneTable()) {
        const std::string name(scene.name);
        const Options o = parseOptions({"/M", name});
        EXPECT_EQ(o.commandTail, "/M " + name);
        EXPECT_EQ(o.start, Scene::title);
        ASSERT_EQ(o.warnings.size(), 1u) << name;
        EXPECT_EQ(o.warnings[0].rfind("'" + name + "' is part of the DOS command tail; to begin at that scene, use --start " + name, 0), 0u)
            << o.warnings[0];
    }
    for (const LongOption& option : longOptions()) {
        const std::string name(option.name);
        const Options o = parseOptions({name});
        EXPECT_EQ(o.commandTail, name);
        EXPECT_EQ(o.given, std::vector<std::string>{});
        ASSERT_EQ(o.warnings.size(), 1u) << name;
        EXPECT_NE(o.warnings[0].find("; for the option, use --" + name), std::string::npos) << o.warnings[0];
    }
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> warnings;
    } cases[] = {
        {{"headless"}, {"'headless' is part of the DOS command tail; for the option, use --headless"}},
        {{"dump", "menu"},
         {"'dump' is part of the DOS command tail; for the option, use --dump FILE",
          "'menu' is part of the DOS command tail; to begin at that scene, use --start menu"}},
        {{"viewer"},
         {"'viewer' is part of the DOS command tail; to begin at that scene, use --start viewer; for the option, use --viewer COMMAND"}},
        // A picture or a program alone begins at no scene; other words are the tail's own.
        {{"--show", "LogoScreen", "menu"}, {}},
        {{"--program", "PNLS.EXE", "/M"}, {}},
        {{"C", "Menu", "menus", "--", "/M"}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseOptions(c.args).warnings, c.warnings) << c.args[0];

    TempFolder folder;
    const RunResult warned = runVyndemo({"--headless", "--keys", "wait 5", "--dump", folder.file("warned"), "menu"});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_EQ(warned.err, "vyndemo: warning: 'menu' is part of the DOS command tail; to begin at that scene, use --start menu\n");
    const RunResult plain = runVyndemo({"--headless", "--keys", "wait 5", "--dump", folder.file("plain")});
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(readFile(folder.file("warned")), readFile(folder.file("plain")));  // the title, as without the word
}

TEST(CommandLine, MessagesNameTheOptionAndItsTrouble) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
        {{"-x"}, "unknown option '-x' (see --help)"},
        {{"--dump"}, "--dump needs a value"},
        {{"--timeout", "inf"}, "--timeout wants a number from 0.001 to 1000000, not 'inf'"},
        {{"--timeout=1e10"}, "--timeout wants a number from 0.001 to 1000000, not '1e10'"},
        {{"--adapter", "tandy"}, "unknown adapter 'tandy' (known: "},
        {{"--cast-idle", "0"}, "--cast-idle wants a number from 0.01 to 86400, not '0'"},
    };
    for (const auto& c : cases) {
        try {
            parseOptions(c.args);
            ADD_FAILURE() << c.args[0] << " was taken";
        } catch (const OptionsError& e) {
            EXPECT_EQ(e.message.rfind(c.message, 0), 0u) << e.message;
        }
    }
}

TEST(CommandLine, AnOptionAHostCannotTakeIsRefusedSayingWhereItWorks) {
    const struct {
        std::vector<std::string> args;
        RunHost host;
        std::optional<std::string> refusal;
    } cases[] = {
        {{"--plain"}, RunHost::terminal, std::nullopt},
        {{"--plain"}, RunHost::headless, "--plain is not for a --headless run (it works in a terminal)"},
        {{"--plain"}, RunHost::window, "--plain is not for a window (it works in a terminal)"},
        {{"--transcript", "t", "--captions", "c"}, RunHost::headless, std::nullopt},
        {{"--transcript", "t", "--captions", "c"}, RunHost::terminal, std::nullopt},
        {{"--transcript", "t", "--captions", "c"}, RunHost::window, std::nullopt},
        {{"--captions", "c", "--speed", "2"}, RunHost::headless, "--speed is not for a --headless run (it works in a terminal or a window)"},
    };
    for (const auto& c : cases) EXPECT_EQ(optionRefused(parseOptions(c.args), c.host), c.refusal) << c.args[0] << " " << static_cast<int>(c.host);
    // The real program says so before anything runs, and leaves no file.
    TempFolder folder;
    const RunResult r = runVyndemo({"--headless", "--plain", "--transcript", folder.file("t")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "vyndemo: --plain is not for a --headless run (it works in a terminal)\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("t")));
}

TEST(HeadlessRun, TwoRunsOfTheSameScriptAreByteIdentical) {
    TempFolder folder;
    const std::string script = "key Space wait 40 key 1 wait 30 key x wait 5 dump " + folder.file("mid") + " wait 20";
    std::string dumps[2], tones[2];
    for (int i = 0; i < 2; ++i) {
        const std::string dump = folder.file("dump" + std::to_string(i)), tone = folder.file("tones" + std::to_string(i));
        const RunResult r = runVyndemo({"--headless", "--keys", script, "--dump", dump, "--tones", tone});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        dumps[i] = readFile(dump) + readFile(folder.file("mid"));
        tones[i] = readFile(tone);
    }
    EXPECT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(tones[0], tones[1]);
}

TEST(Program, RuntimeErrorsBecomeExitCodeOneWithTheirMessage) {
    Machine machine;
    HeadlessHost host(HeadlessOptions{});
    machine.attach(host);
    const ProgramOutcome outcome =
        runProgram(machine, {}, [](Demo& demo) { demo.stage.pc.console.MoveCursor(0, 1); });
    EXPECT_EQ(outcome.exitCode, ExitCode::runtimeError);
    EXPECT_EQ(outcome.message, "Illegal function call");
    Machine again;
    again.attach(host);
    EXPECT_EQ(runProgram(again, {}, [](Demo& demo) { demo.stage.pc.console.EndProgram(); }).exitCode, ExitCode::ok);
}

}  // namespace
}  // namespace vyn::test
