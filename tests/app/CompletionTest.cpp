// The bash completion offers what the program itself names: its options, adapters, pictures
// and scenes, and file names where an option wants a FILE.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/RunProgram.h"

namespace vyn::test {
namespace {

// The completions bash offers for the words typed after the program (the last one is being
// completed), one a line.
std::string complete(const std::string& words) {
    TempFolder folder;
    const std::string script = folder.file("complete.sh");
    std::FILE* f = std::fopen(script.c_str(), "w");
    if (!f) return "";
    std::fprintf(f, "source '%s'\nCOMP_WORDS=('%s' %s)\nCOMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n_vyndemo\n"
                 "printf '%%s\\n' \"${COMPREPLY[@]}\"\n",
                 VYN_BASH_COMPLETION, vyndemoPath().c_str(), words.c_str());
    std::fclose(f);
    std::FILE* pipe = ::popen(("bash --norc --noprofile '" + script + "' 2>&1").c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
    EXPECT_EQ(::pclose(pipe), 0) << out;
    return out;
}

struct Case {
    const char* words;
    const char* offered;  // every completion, one a line
};

class Completion : public ::testing::TestWithParam<Case> {};

TEST_P(Completion, OffersWhatTheProgramNames) { EXPECT_EQ(complete(GetParam().words), GetParam().offered); }

INSTANTIATE_TEST_SUITE_P(
    Words, Completion,
    ::testing::Values(Case{"--st", "--start\n"}, Case{"/M --he", "--help\n--headless\n"},
                      Case{"--start ''", "title\nintroduction\nmenu\nmusic\nphone\ntally\nviewer\ncompany\nprice\nclosing\n"},
                      Case{"--start c", "company\nclosing\n"}, Case{"--start=p", "phone\nprice\n"},
                      Case{"--adapter ega", "ega-mono\nega\nega-enhanced\n"}, Case{"--show Logo", "LogoScreen\n"},
                      Case{"--show li", "list\n"}, Case{"--program P", "PNLS.EXE\n"},
                      Case{"--phosphor a", "amber\n"}, Case{"--clock ''", "\n"}, Case{"--keys w", "\n"}));

TEST(CompletionFiles, AFileValueCompletesFileNames) {
    TempFolder folder;
    std::FILE* f = std::fopen(folder.file("menu.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(complete("--dump '" + folder.file("me") + "'"), folder.file("menu.txt") + "\n");
    EXPECT_EQ(complete("--wav='" + folder.file("m") + "'"), folder.file("menu.txt") + "\n");
}

}  // namespace
}  // namespace vyn::test
