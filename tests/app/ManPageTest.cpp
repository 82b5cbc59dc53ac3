// The manual page renders cleanly and names every option the program takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace vyn::test {
namespace {

// The page as man shows it, as plain text (no bold or underline), without hyphenation, on
// lines long enough not to break options.
std::string rendered(const std::string& warningsFile) {
    const std::string command =
        "groff -man -Tutf8 -ww -rHY=0 -rLL=200n -P-cbou '" + std::string(VYN_MAN_PAGE) + "' 2>'" + warningsFile + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return out;
}

// The long options --help lists, which its table of options drives.
std::set<std::string> helpOptions() {
    const RunResult help = runVyndemo({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    std::set<std::string> names;
    for (std::size_t at = help.out.find("\n  -"); at != std::string::npos; at = help.out.find("\n  -", at + 1)) {
        const std::size_t dashes = help.out.find("--", at);
        const std::size_t end = help.out.find_first_of(" \n", dashes);
        if (dashes < help.out.find('\n', at + 1)) names.insert(help.out.substr(dashes, end - dashes));
    }
    return names;
}

// Whether a line of the page begins an entry for `option` ("--dump FILE", "-h, --help").
bool hasEntry(const std::string& page, const std::string& option) {
    for (std::size_t at = 0; at < page.size();) {
        const std::size_t end = std::min(page.find('\n', at), page.size());
        std::string line = page.substr(at, end - at);
        line.erase(0, line.find_first_not_of(' '));
        if (line.size() > 4 && line[0] == '-' && line[1] != '-' && line[2] == ',') line.erase(0, 4);  // "-h, "
        if (line.rfind(option, 0) == 0 && (line.size() == option.size() || line[option.size()] == ' ')) return true;
        at = end + 1;
    }
    return false;
}

TEST(ManPage, RendersWithoutWarningsWithItsSections) {
    TempFolder folder;
    const std::string page = rendered(folder.file("warnings"));
    EXPECT_EQ(readFile(folder.file("warnings")), "");
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "HEADLESS SCRIPT", "SCENES",
                                "EXIT STATUS", "EXAMPLES"})
        EXPECT_NE(page.find(std::string("\n") + section + "\n"), std::string::npos) << section;
}

TEST(ManPage, NamesEveryOptionOfTheProgram) {
    TempFolder folder;
    const std::string page = rendered(folder.file("warnings"));
    const std::set<std::string> options = helpOptions();
    EXPECT_GE(options.size(), 10u);
    EXPECT_TRUE(options.count("--headless"));
    for (const std::string& option : options)
        EXPECT_TRUE(hasEntry(page, option)) << option << " has no entry of its own";
}

TEST(ManPage, NamesEveryScene) {
    TempFolder folder;
    const std::string page = rendered(folder.file("warnings"));
    const RunResult scenes = runVyndemo({"--list-scenes"});
    for (std::size_t at = 0; at < scenes.out.size(); at = scenes.out.find('\n', at) + 1) {
        const std::string name = scenes.out.substr(at, scenes.out.find(' ', at) - at);
        EXPECT_NE(page.find(name), std::string::npos) << name;
    }
}

// The page as `man -l` prints it for a terminal of 80 columns, in a UTF-8 locale.
std::string asManPrintsIt() {
    const std::string command = "MANWIDTH=80 LC_ALL=C.UTF-8 MANPAGER=cat man -l '" + std::string(VYN_MAN_PAGE) + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
    EXPECT_EQ(::pclose(pipe), 0) << out;
    return out;
}

// The headless examples of the EXAMPLES section as printed: a line beginning with
// "vyndemo --headless", with the lines it continues with a backslash.
std::vector<std::string> headlessExamples(const std::string& page) {
    std::vector<std::string> examples;
    const std::size_t section = page.find("\nEXAMPLES\n"), end = page.find("\nSEE ALSO\n");
    std::string* open = nullptr;
    for (std::size_t at = section; at < end;) {
        const std::size_t next = page.find('\n', at + 1);
        std::string line = page.substr(at + 1, next - at - 1);
        at = next;
        line.erase(0, line.find_first_not_of(' '));
        if (!open && line.rfind("vyndemo --headless", 0) != 0) continue;
        if (!open) open = &examples.emplace_back();
        *open += line + "\n";
        if (line.empty() || line.back() != '\\') open = nullptr;
    }
    return examples;
}

// The examples are set as they are typed: never justified (two blanks in the text a waitfor
// looks for would make it wait in vain), and each works when pasted into a shell.
TEST(ManPage, ItsHeadlessExamplesWorkAsManPrintsThem) {
    const std::string page = asManPrintsIt();
    EXPECT_NE(page.find("waitfor \"INFORMATION MENU\" dump menu.txt"), std::string::npos) << page;
    const std::vector<std::string> examples = headlessExamples(page);
    ASSERT_EQ(examples.size(), 3u) << page;
    const std::string program = vyndemoPath();
    const std::string path = program.substr(0, program.rfind('/')) + ":/usr/bin:/bin";
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        TempFolder folder;
        const std::string command = "cd '" + folder.path + "' && PATH='" + path + "' /bin/sh -e 2>&1 <<'EXAMPLE'\n" + example + "EXAMPLE\n";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string said;
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) said.append(chunk, n);
        EXPECT_EQ(::pclose(pipe), 0) << said;
        EXPECT_EQ(said, "");
        if (example.find("menu.txt") != std::string::npos) {
            EXPECT_NE(readFile(folder.file("menu.txt")).find("* VYN INFORMATION MENU *"), std::string::npos);
        }
        if (example.find("tally.wav") != std::string::npos) {
            EXPECT_GT(readFile(folder.file("tally.wav")).size(), 20 * 48000u);  // 16-bit samples: twice that and more
        }
        if (example.find("show.txt") != std::string::npos) {
            EXPECT_NE(readFile(folder.file("show.txt")).find("] A THREE STEP FORMULA FOR ACHIEVING GREAT RATINGS\n"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace vyn::test
