#include "host/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vyn {
namespace {

constexpr std::size_t kComplaintLimit = 4096;

std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (const auto& s : strings) p.push_back(const_cast<char*>(s.c_str()));
    p.push_back(nullptr);
    return p;
}

}  // namespace

ChildOutcome runChildProcess(const ChildCommand& command, ChildIo io) {
    int err[2];
    if (command.argv.empty() || ::pipe2(err, O_CLOEXEC) != 0) return {false, 127, ""};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (io.stdinFromNull) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    auto argv = pointers(command.argv);
    auto envp = pointers(command.environ);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(err[1]);
    if (rc != 0) {
        ::close(err[0]);
        return {false, 127, ""};
    }
    std::string complaint;
    char chunk[512];
    for (;;) {
        const ssize_t n = ::read(err[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (io.forwardStderr) {
            ssize_t off = 0;
            while (off < n) {
                const ssize_t w = ::write(2, chunk + off, static_cast<std::size_t>(n - off));
                if (w <= 0 && errno != EINTR) break;
                if (w > 0) off += w;
            }
        }
        complaint.append(chunk, static_cast<std::size_t>(n));
        if (complaint.size() > kComplaintLimit) complaint.erase(0, complaint.size() - kComplaintLimit);
    }
    ::close(err[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
    return {true, code, complaint};
}

}  // namespace vyn
