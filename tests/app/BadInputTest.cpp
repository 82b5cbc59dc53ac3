// Every bad input is refused before the show: one exact message, exit code 2, and no file made
// or touched, device nodes included (private copies made with mknod in a temporary folder).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/RunProgram.h"

namespace vyn::test {
namespace {

constexpr const char* kKeyNames =
    "(keys: a printable character, Space Esc Enter Tab Backspace Shift-Tab Quote Hash, F1-F12, "
    "Shift-/Ctrl-/Alt-F1..F10, Up Down Left Right Home End PgUp PgDn Ins Del, Alt-X, Ctrl-X)";

struct BadInput {
    const char* what;
    std::vector<std::string> args;  // "@" stands for the temporary folder
    std::string message;            // standard error, exactly; "@" as above
    std::string scriptText = "";    // written to @/script when not empty
};

std::string repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

std::string placed(std::string text, const std::string& folder) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + folder.size()))
        text.replace(at, 1, folder);
    return text;
}

struct FileState {
    std::string name;
    mode_t type;
    std::string content;
    bool operator<(const FileState& o) const { return name < o.name; }
    bool operator==(const FileState& o) const { return name == o.name && type == o.type && content == o.content; }
};

std::set<FileState> stateOf(const std::string& folder) {
    std::set<FileState> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        const bool regular = S_ISREG(st.st_mode);
        files.insert({entry.path().filename().string(), st.st_mode & S_IFMT, regular ? readFile(entry.path()) : ""});
    }
    return files;
}

TEST(BadInput, IsRefusedWithOneExactMessageAndExitTwoAndNoFileIsMadeOrChanged) {
    const BadInput cases[] = {
        {"a function key number past the names", {"--keys", "key F4294967297"},
         std::string("vyndemo: script line 1, column 5: unknown key 'F4294967297' ") + kKeyNames + "\n"},
        {"a NUL and a control byte in a key name", {"--script", "@/script"},
         std::string("vyndemo: script line 2, column 5: unknown key 'a\\x00\\x1B[2J' ") + kKeyNames + "\n",
         std::string("wait 1\nkey a\0\x1b[2J\n", 17)},
        {"a wait too long", {"--keys", "wait 10000001"},
         "vyndemo: script line 1, column 6: 'wait' needs a number of seconds from 0 to 10000000, not '10000001'\n"},
        {"waits that add up past the clock", {"--script", "@/script"},
         "vyndemo: script line 11, column 6: the script's waits reach past 100000000 emulated seconds\n",
         repeated("wait 10000000\n", 800)},
        {"an at past the range", {"--keys", "at 1e300"},
         "vyndemo: script line 1, column 4: 'at' needs a number of seconds from 0 to 10000000, not '1e300'\n"},
        {"a folder as the script", {"--script", "@"}, "vyndemo: cannot read @: Is a directory\n"},
        {"a script too large", {"--script", "@/script"}, "vyndemo: cannot read @/script: larger than 1 MiB\n",
         repeated("key Q   ", (1u << 20) / 8 + 1)},
        {"a missing script", {"--script", "@/none"}, "vyndemo: cannot read @/none: No such file or directory\n"},
        {"a script's name with an escape sequence", {"--script", "@/\x1b]0;x\x07"},
         "vyndemo: cannot read @/\\x1B]0;x\\x07: No such file or directory\n"},
        {"a picture's name with an escape sequence", {"--show", "\x1b[2J"},
         "vyndemo: no image named '\\x1B[2J' (vyndemo --show list names them)\n"},
        {"a timeout of infinity", {"--timeout", "inf"}, "vyndemo: --timeout wants a number from 0.001 to 1000000, not 'inf'\n"},
        {"a timeout too long", {"--timeout=1e10"}, "vyndemo: --timeout wants a number from 0.001 to 1000000, not '1e10'\n"},
        {"a speed of nothing", {"--speed", "0"}, "vyndemo: --speed wants a number from 0.25 to 16, not '0'\n"},
        {"an ambiguous prefix of options", {"--s", "menu"},
         "vyndemo: option '--s' is ambiguous; possibilities: '--show' '--start' '--script' '--scale' '--speed'\n"},
        {"a value for a switch, through a prefix", {"--mu=yes"}, "vyndemo: --mute takes no value\n"},
        {"a clock past the day", {"--clock", "24:00:00"}, "vyndemo: --clock wants a time of day as HH:MM:SS, not '24:00:00'\n"},
        {"a clock with a huge number", {"--clock", "9:99999999999999999999:00"},
         "vyndemo: --clock wants a time of day as HH:MM:SS, not '9:99999999999999999999:00'\n"},
        {"a character outside the code page", {"--keys", "type \"x€\""}, "vyndemo: script line 1, column 8: no key types '€'\n"},
        {"a bare quote as a key", {"--keys", "key \""}, "vyndemo: script line 1, column 5: unterminated quoted text\n"},
        {"a bare hash as a key", {"--keys", "key #"}, "vyndemo: script line 1, column 1: 'key' needs an argument\n"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::ofstream(folder.file("kept")) << "what was there";
        // A private character device node standing for the machine's null device.
        const bool haveNode = ::mknod(folder.file("node").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        if (!c.scriptText.empty()) std::ofstream(folder.file("script"), std::ios::binary) << c.scriptText;
        const auto before = stateOf(folder.path);

        std::vector<std::string> args{"--headless", "--dump", folder.file("kept"), "--tones", folder.file("new")};
        if (haveNode) args.insert(args.end(), {"--wav", folder.file("node")});
        for (const std::string& a : c.args) args.push_back(placed(a, folder.path));
        const RunResult r = runVyndemo(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, placed(c.message, folder.path));
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(stateOf(folder.path) == before);
    }
}

}  // namespace
}  // namespace vyn::test
