#include "support/RunProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace vyn::test {
std::string vyndemoPath() {
    const char* p = std::getenv("VYNDEMO");
    if (!p || !*p) throw std::runtime_error("VYNDEMO is not set: run the tests through ctest");
    return p;
}

RunResult runVyndemo(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment,
                     const std::string& workingFolder) {
    const std::string program = vyndemoPath();
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> av;
    for (auto& a : argv) av.push_back(a.data());
    av.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> ev;
    for (auto& e : env) ev.push_back(e.data());
    ev.push_back(nullptr);

    // Output goes to files, so that a chatty child can never block on a full pipe.
    TempFolder folder;
    const std::string outPath = folder.file("out"), errPath = folder.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, av.data(), ev.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readFile(outPath), readFile(errPath)};
}

StartedProgram::StartedProgram(const std::vector<std::string>& args, How how) {
    // Everything the child needs is made before fork: after it, only system calls.
    std::vector<std::string> argv{vyndemoPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> av;
    for (auto& a : argv) av.push_back(a.data());
    av.push_back(nullptr);
    outPath_ = files_.file("out");
    errPath_ = files_.file("err");
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool closed[3] = {false, false, false};
    for (const int fd : how.closed)
        if (fd >= 0 && fd <= 2) closed[fd] = true;
    pid_ = ::fork();
    if (pid_ == 0) {
        const int sources[3] = {in, out, err};
        for (int fd = 0; fd <= 2; ++fd) {
            if (closed[fd]) ::close(fd);
            else ::dup2(sources[fd], fd);
        }
        if (how.inChild && !how.inChild()) ::_exit(127);
        ::execv(av[0], av.data());
        ::_exit(127);
    }
    ::close(in);
    ::close(out);
    ::close(err);
    if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0]);
}

StartedProgram::~StartedProgram() {
    if (!waited_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

RunResult StartedProgram::wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readFile(outPath_), readFile(errPath_)};
}

TempFolder::TempFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "vyntest-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
    path = templ;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace vyn::test
