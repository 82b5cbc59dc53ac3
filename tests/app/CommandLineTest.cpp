#include <gtest/gtest.h>

#include <filesystem>

#include "app/Options.h"
#include "app/Program.h"
#include "host/headless/HeadlessHost.h"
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

TEST(CommandLine, OptionsStopAtTheCommandTail) {
    const Options o = parseOptions({"--headless", "/M", "--dump", "x"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.commandTail, "/M --dump x");
    EXPECT_FALSE(o.dumpFile);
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
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.message, "Illegal function call");
    Machine again;
    again.attach(host);
    EXPECT_EQ(runProgram(again, {}, [](Demo& demo) { demo.stage.pc.console.EndProgram(); }).exitCode, 0);
}

}  // namespace
}  // namespace vyn::test
