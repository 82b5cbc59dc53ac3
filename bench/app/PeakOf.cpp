// peak_of FD PROGRAM [ARG ...]: runs PROGRAM and writes its peak resident size in KiB, then its
// exit status, to descriptor FD. A process started straight from a benchmark would count the
// benchmark's own size as its peak (the kernel keeps the largest size of each memory a process
// had, and a process made by vfork or fork had its parent's before its exec); this small
// program gives PROGRAM only its own size to start from.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int report = std::atoi(argv[1]);
    const pid_t pid = ::fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        ::close(report);
        ::execv(argv[2], argv + 2);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return 2;
    std::FILE* out = ::fdopen(report, "w");
    if (!out) return 2;
    std::fprintf(out, "%ld %d\n", usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    std::fclose(out);
    return 0;
}
