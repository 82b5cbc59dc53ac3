// The manual page renders cleanly and names every option the program takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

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

}  // namespace
}  // namespace vyn::test
