// The PC's command interpreter: which program a command line names, with what tail, and what
// becomes of a name it does not know.
#include <gtest/gtest.h>

#include "pc/CommandInterpreter.h"

namespace vyn {
namespace {

struct Lookup {
    const char* commandLine;
    const char* runs;  // "here", "host", or "" for nothing
    const char* hostCommand;
    const char* tail;
};

TEST(CommandInterpreter, FindsAProgramByItsNameInAnyCaseWithOrWithoutItsExtension) {
    CommandInterpreter programs;
    programs.reachHostForUnknown(false);
    programs.install("PNLS.EXE", [](Machine&, std::string_view) {});
    programs.installOutside("VIEW.COM", "real-viewer --flag");
    const Lookup cases[] = {
        {"PNLS.EXE /", "here", "", "/"},
        {"pnls.exe /M", "here", "", "/M"},
        {"  PNLS   /C x", "here", "", "/C x"},
        {"Pnls", "here", "", ""},
        {"VIEW /", "host", "real-viewer --flag", "/"},
        {"PNLS.COM /", "", "", ""},
        {"PNLSX /", "", "", ""},
        {"cat", "", "", ""},
        {"   ", "", "", ""},
    };
    for (const Lookup& c : cases) {
        SCOPED_TRACE(c.commandLine);
        const auto found = programs.find(c.commandLine);
        ASSERT_EQ(found.has_value(), *c.runs != 0);
        if (!found) continue;
        EXPECT_EQ(found->program != nullptr, std::string(c.runs) == "here");
        EXPECT_EQ(found->hostCommand, c.hostCommand);
        EXPECT_EQ(found->tail, c.tail);
    }
}

TEST(CommandInterpreter, AnUnknownNameGoesToTheHostAsTypedOnlyWhenTheHostIsReachable) {
    CommandInterpreter programs;
    programs.install("PNLS.EXE", [](Machine&, std::string_view) {});
    const auto found = programs.find("cat file.txt");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->program, nullptr);
    EXPECT_EQ(found->hostCommand, "cat file.txt");
    programs.reachHostForUnknown(false);
    EXPECT_FALSE(programs.find("cat file.txt").has_value());
    EXPECT_TRUE(programs.find("PNLS.EXE /").has_value());
}

TEST(CommandInterpreter, AnOutsideCommandReplacesTheProgramOfTheSameName) {
    CommandInterpreter programs;
    programs.reachHostForUnknown(false);
    programs.install("PNLS.EXE", [](Machine&, std::string_view) {});
    programs.installOutside("pnls.exe", "stand-in");
    const auto found = programs.find("PNLS.EXE /");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->program, nullptr);
    EXPECT_EQ(found->hostCommand, "stand-in");
}

}  // namespace
}  // namespace vyn
