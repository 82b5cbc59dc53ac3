// The bash completion offers what the program itself names: its options, adapters, pictures
// and scenes, and file names where an option wants a FILE; a value completes after a blank and
// after an '=' (--start=cl), as bash splits the words of the line.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>

#include "support/RunProgram.h"

namespace vyn::test {
namespace {

// The completions the completion function offers for the words after the program (the last
// one is being completed), one a line. The words are given as bash splits a line: at blanks
// and at an '=' ("--start=p" is the three words "--start", "=" and "p").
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
                      Case{"--start c", "company\nclosing\n"}, Case{"--start = p", "phone\nprice\n"},
                      Case{"--start =", "title\nintroduction\nmenu\nmusic\nphone\ntally\nviewer\ncompany\nprice\nclosing\n"},
                      // Where '=' breaks no words, the option stays in front of its values.
                      Case{"--start=p", "--start=phone\n--start=price\n"},
                      Case{"--adapter ega", "ega-mono\nega\nega-enhanced\n"}, Case{"--show Logo", "LogoScreen\n"},
                      Case{"--show li", "list\n"}, Case{"--program P", "PNLS.EXE\n"}, Case{"--phosphor = a", "amber\n"},
                      Case{"--phosphor a", "amber\n"}, Case{"--clock ''", "\n"}, Case{"--keys w", "\n"},
                      Case{"--keys = w", "\n"}));

TEST(CompletionFiles, AFileValueCompletesFileNames) {
    TempFolder folder;
    std::ofstream(folder.file("menu.txt")) << "";
    EXPECT_EQ(complete("--dump '" + folder.file("me") + "'"), folder.file("menu.txt") + "\n");
    EXPECT_EQ(complete("--wav = '" + folder.file("m") + "'"), folder.file("menu.txt") + "\n");
    EXPECT_EQ(complete("--wav='" + folder.file("m") + "'"), "--wav=" + folder.file("menu.txt") + "\n");
}

// An interactive bash in a pseudo-terminal of its own, with the completion loaded, as a user
// has it: readline splits the line and puts in what the completion offers.
class InteractiveBash {
public:
    explicit InteractiveBash(const TempFolder& folder) {
        std::ofstream(folder.file("inputrc")) << "set bell-style none\n";
        std::ofstream(folder.file("bashrc")) << "unset HISTFILE\nPS1='ready$ '\nsource '" << VYN_BASH_COMPLETION << "'\n";
        const std::string program = vyndemoPath();
        const std::string path = "PATH=" + program.substr(0, program.rfind('/')) + ":/usr/bin:/bin";
        const std::string home = "HOME=" + folder.path, inputrc = "INPUTRC=" + folder.file("inputrc");
        const std::string rc = folder.file("bashrc");
        winsize ws{};
        ws.ws_row = 24;
        ws.ws_col = 400;  // no line of the test wraps
        pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            const char* env[] = {path.c_str(), home.c_str(), inputrc.c_str(), "TERM=dumb", "LANG=C.UTF-8", nullptr};
            ::execle("/bin/bash", "bash", "--noprofile", "--rcfile", rc.c_str(), "-i", nullptr, env);
            ::_exit(127);
        }
    }
    ~InteractiveBash() {
        if (pid_ <= 0) return;
        type("exit\r");
        readUntil("\x01", 2000);  // until bash has gone (the terminal's far side closes)
        ::close(master_);
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool started() { return pid_ > 0 && readUntil("ready$ ", 10000); }

    // The command line after `typed` and a Tab, as bash then reads it: echoed between markers
    // that only the shell's expansion writes ("<<" from "<""<").
    std::string completed(const std::string& typed) {
        output_.clear();
        type(typed + "\t" + "\x01" + "echo \"<\"\"<\" " + "\x05" + " \">\"\">\"\r");
        if (!readUntil(">>\r\n", 10000)) return "no answer: " + output_;
        const std::size_t begin = output_.rfind("<< "), end = output_.rfind(" >>");
        if (begin == std::string::npos || end < begin) return "no line: " + output_;
        return output_.substr(begin + 3, end - begin - 3);
    }

private:
    void type(const std::string& bytes) { (void)!::write(master_, bytes.data(), bytes.size()); }
    bool readUntil(const std::string& text, int milliseconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (output_.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char chunk[4096];
            const ssize_t n = ::read(master_, chunk, sizeof chunk);
            if (n <= 0) return false;
            output_.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    std::string output_;
};

TEST(CompletionInBash, TheOptionAndItsValueAfterABlankOrAnEqualsSignComplete) {
    TempFolder folder;
    std::ofstream(folder.file("menu.txt")) << "";
    InteractiveBash bash(folder);
    ASSERT_TRUE(bash.started());
    const struct {
        std::string typed, line;
    } cases[] = {
        {"vyndemo --st", "vyndemo --start"},
        {"vyndemo --start=cl", "vyndemo --start=closing"},
        {"vyndemo --start cl", "vyndemo --start closing"},
        {"vyndemo /M --adapter=ega-m", "vyndemo /M --adapter=ega-mono"},
        {"vyndemo --headless --dump=" + folder.file("me"), "vyndemo --headless --dump=" + folder.file("menu.txt")},
    };
    for (const auto& c : cases) EXPECT_EQ(bash.completed(c.typed), c.line) << c.typed;
}

}  // namespace
}  // namespace vyn::test
