#include "host/Files.h"

#include "host/QuotedText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "host/TemporaryFile.h"

namespace vyn {

NewFile createNewFileHere(const std::string& name, std::string_view content) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return NewFile::failed;
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return NewFile::failed;
    NewFile made = NewFile::failed;
    try {
        // Complete before it has its name, so that a report cut short (a full disk, a signal)
        // never passes for one.
        TemporaryFile file(folder);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(file.fd(), 0666 & ~mask);
        std::size_t done = 0;
        while (done < content.size()) {
            const ssize_t n = ::write(file.fd(), content.data() + done, content.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (done == content.size()) {
            const int err = file.create(name);
            made = err == 0 ? NewFile::created : err == EEXIST ? NewFile::exists : NewFile::failed;
        }
    } catch (const std::system_error&) {
    }
    ::close(folder);
    return made;
}

std::string readWholeFile(const std::string& path, std::size_t largest) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot read " + escapedText(path) + ": " + std::strerror(errno));
    std::string content;
    // Read in pieces rather than by the size fstat gives: a pipe or a FIFO has none.
    char piece[65536];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;  // a folder fails here, with EISDIR
            ::close(fd);
            throw std::runtime_error("cannot read " + escapedText(path) + ": " + std::strerror(err));
        }
        if (n == 0) break;
        if (content.size() + static_cast<std::size_t>(n) > largest) {
            ::close(fd);
            throw std::runtime_error("cannot read " + escapedText(path) + ": larger than " + std::to_string(largest >> 20) + " MiB");
        }
        content.append(piece, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

}  // namespace vyn
