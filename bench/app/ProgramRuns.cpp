#include "bench/app/ProgramRuns.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace vyn::bench {
namespace {

std::vector<char*> argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> v{const_cast<char*>(program.c_str())};
    for (const auto& a : args) v.push_back(const_cast<char*>(a.c_str()));
    v.push_back(nullptr);
    return v;
}

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("benchmark: ") + what + " failed");
}

}  // namespace

std::string vyndemoPath() { return VYN_VYNDEMO_PATH; }

FinishedRun runToEnd(const std::vector<std::string>& args, const std::string& program) {
    int input[2], output[2];
    check(::pipe(input) == 0 && ::pipe(output) == 0, "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    for (int fd : {input[0], input[1], output[0], output[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv(program, args).data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(input[1]);
    ::close(output[1]);
    check(spawned == 0, "posix_spawn");
    char buffer[65536];
    while (::read(output[0], buffer, sizeof buffer) > 0) {
    }
    ::close(output[0]);
    int status = 0;
    rusage usage{};
    check(::wait4(pid, &status, 0, &usage) == pid, "wait4");
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), wall, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

PeakRun peakOf(const std::vector<std::string>& args, const std::string& program) {
    // The starter writes its report to the pipe's writing end, which it is given by number; the
    // reading end is not passed on.
    int report[2];
    check(::pipe(report) == 0 && ::fcntl(report[0], F_SETFD, FD_CLOEXEC) == 0, "pipe");
    std::vector<std::string> starterArgs{std::to_string(report[1]), program};
    starterArgs.insert(starterArgs.end(), args.begin(), args.end());
    const FinishedRun run = runToEnd(starterArgs, VYN_PEAK_OF_PATH);
    ::close(report[1]);
    char text[64] = {};
    const ssize_t n = ::read(report[0], text, sizeof text - 1);
    ::close(report[0]);
    long kib = 0;
    int status = -1;
    check(run.exitCode == 0 && n > 0 && std::sscanf(text, "%ld %d", &kib, &status) == 2, "the peak memory starter");
    return {status, static_cast<double>(kib) / 1024.0};
}

int librariesInitialised(const std::vector<std::string>& args) {
    int output[2];
    check(::pipe(output) == 0, "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    std::vector<std::string> environment{"LD_DEBUG=libs"};
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    std::vector<char*> env;
    for (auto& e : environment) env.push_back(e.data());
    env.push_back(nullptr);
    const std::string program = vyndemoPath();
    pid_t pid;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv(program, args).data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    check(spawned == 0, "posix_spawn");
    std::string report;
    char buffer[65536];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    ::close(output[0]);
    int status = 0;
    check(::waitpid(pid, &status, 0) == pid, "waitpid");
    int count = 0;
    for (std::size_t at = report.find("calling init:"); at != std::string::npos; at = report.find("calling init:", at + 1)) ++count;
    return count;
}

LiveRun::LiveRun(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 100;
    const std::string program = vyndemoPath();
    auto arguments = argv(program, args);
    pid_ = ::forkpty(&terminal_, nullptr, nullptr, &size);
    check(pid_ >= 0, "forkpty");
    if (pid_ == 0) {
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const std::string& setting : environment) ::putenv(const_cast<char*>(setting.c_str()));
        ::execv(program.c_str(), arguments.data());
        ::_exit(127);
    }
    // A terminal reads everything it is sent; so does this one, and drops it.
    reader_ = std::thread([fd = terminal_] {
        char buffer[65536];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
    });
}

LiveRun::~LiveRun() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    reader_.join();  // the terminal reads end of file once the program has gone
    ::close(terminal_);
}

double LiveRun::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name in parentheses: utime and stime are the 12th and 13th.
    std::size_t at = text.rfind(')');
    check(at != std::string::npos, "reading /proc/PID/stat");
    std::vector<long long> fields;
    std::size_t i = at + 2;
    while (i < text.size() && fields.size() < 13) {
        const std::size_t end = text.find(' ', i);
        const std::string field = text.substr(i, end - i);
        fields.push_back(field.empty() || !std::isdigit(static_cast<unsigned char>(field[0])) ? 0 : std::stoll(field));
        if (end == std::string::npos) break;
        i = end + 1;
    }
    check(fields.size() == 13, "reading /proc/PID/stat");
    return static_cast<double>(fields[11] + fields[12]) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::uint64_t wakeUpsOf(int pid) {
    std::uint64_t total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stoull(line.substr(line.find(':') + 1));
    }
    return total;
}

std::uint64_t LiveRun::wakeUps() const { return wakeUpsOf(pid_); }

void LiveRun::type(const std::string& keys) { check(::write(terminal_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size()), "write"); }

}  // namespace vyn::bench
