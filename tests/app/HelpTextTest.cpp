// --help names every key name a script may use, and says how a pause ends.
#include <gtest/gtest.h>

#include "pc/Keys.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

// The words of `text`, whatever blanks and line breaks stood between them.
std::string words(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
}

TEST(HelpText, NamesEveryKeyNameAndHowAPauseEnds) {
    const RunResult help = runVyndemo({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    EXPECT_NE(words(help.out).find("key names: " + keyNamesHelp()), std::string::npos) << help.out;
    EXPECT_NE(words(help.out).find("Space pauses, and any key resumes"), std::string::npos);
}

}  // namespace
}  // namespace vyn::test
