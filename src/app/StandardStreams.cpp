#include "app/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "app/Complaint.h"

namespace vyn {

void openClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        // The lowest free number is this one: the ones below it are open by now.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

ExitCode finishStandardOutput() {
    std::cout.flush();
    // A write that failed on the way left its bytes in the buffer: flushing tries them again
    // and so finds the reason.
    const int earlier = errno;
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
    int err = errno ? errno : earlier;
    bool closed = flushed;
    if (flushed && ::close(STDOUT_FILENO) != 0) {
        err = errno;
        closed = false;
    }
    if (closed) return ExitCode::ok;
    complain(std::string("cannot write the standard output") + (err ? std::string(": ") + std::strerror(err) : std::string()));
    return ExitCode::badInput;
}

}  // namespace vyn
