#include "host/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vyn {
namespace {

constexpr std::size_t kComplaintLimit = 4096;
// How often the child's end is looked for while its error stream is quiet.
constexpr int kExitCheckMilliseconds = 10;

std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (const auto& s : strings) p.push_back(const_cast<char*>(s.c_str()));
    p.push_back(nullptr);
    return p;
}

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1; }

// Whether the child has ended; its status then.
bool ended(pid_t pid, int& status, int options) {
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, options);
        if (r == pid) return true;
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {  // not ours to wait for any more: nothing better to report
            status = 0;
            return true;
        }
        return false;
    }
}

// Appends what the stream holds now, without waiting for more; false once it has ended.
bool takeWhatIsThere(int fd, std::string& kept) {
    char chunk[512];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno == EAGAIN;
        if (n == 0) return false;
        kept.append(chunk, static_cast<std::size_t>(n));
        if (kept.size() > kComplaintLimit) kept.erase(0, kept.size() - kComplaintLimit);
    }
}

// Keeps the error stream while the child runs; stops at the child's end, not the stream's,
// which a background process of the child's may hold open for much longer.
int keepErrorsUntilEnd(pid_t pid, int fd, std::string& kept) {
    int status = 0;
    bool open = true;
    while (open && !ended(pid, status, WNOHANG)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kExitCheckMilliseconds) > 0) open = takeWhatIsThere(fd, kept);
    }
    if (open) takeWhatIsThere(fd, kept);  // what the child wrote just before it ended
    else ended(pid, status, 0);
    return status;
}

}  // namespace

ChildOutcome runChildProcess(const ChildCommand& command, ChildStreams streams) {
    if (command.argv.empty()) return {false, 127, ""};
    const bool detached = streams == ChildStreams::detached;
    int err[2] = {-1, -1};
    if (detached && ::pipe2(err, O_CLOEXEC | O_NONBLOCK) != 0) return {false, 127, ""};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (detached) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    }
    auto argv = pointers(command.argv);
    auto envp = pointers(command.environ);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (detached) ::close(err[1]);
    if (rc != 0) {
        if (detached) ::close(err[0]);
        return {false, 127, ""};
    }
    std::string complaint;
    int status = 0;
    if (detached) {
        status = keepErrorsUntilEnd(pid, err[0], complaint);
        ::close(err[0]);
    } else {
        ended(pid, status, 0);
    }
    return {true, exitCode(status), complaint};
}

}  // namespace vyn
