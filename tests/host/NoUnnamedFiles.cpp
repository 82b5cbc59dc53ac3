/*
 * Puts a seccomp filter on the calling process and then tries it with a real open. An installed
 * filter cannot be taken off again, so the probe forks and installs it in a child, whose exit
 * status carries the answer. A failed step, or an architecture without a constant here, gives
 * false.
 */
#include "NoUnnamedFiles.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vyn::test {
namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArch = 0;
#endif

// The low word of openat's flags (little-endian), where O_TMPFILE has its own bit beside
// O_DIRECTORY, which it includes.
constexpr unsigned kFlagsLow = offsetof(seccomp_data, args) + 2 * sizeof(__u64);

}  // namespace

bool refuseUnnamedFiles() {
    if (kArch == 0) return false;
    // Jump offsets count the instructions to skip, so adding one means checking them again.
    // Another architecture or system call falls through to an ALLOW; openat goes on to the flag
    // test.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kFlagsLow),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter{static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
    // Without this the kernel refuses a filter from an unprivileged process.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) return false;
    // The filter works: a folder refuses an unnamed file.
    return ::open(".", O_TMPFILE | O_WRONLY, 0600) < 0 && errno == EOPNOTSUPP;
}

bool canRefuseUnnamedFiles() {
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and stream buffers copied from the parent.
    if (pid == 0) ::_exit(refuseUnnamedFiles() ? 0 : 1);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vyn::test
