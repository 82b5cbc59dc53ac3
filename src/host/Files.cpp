#include "host/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vyn {

NewFile createNewFileHere(const std::string& name, std::string_view content) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return NewFile::failed;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666 & ~mask);
    if (fd < 0) return errno == EEXIST ? NewFile::exists : NewFile::failed;
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    if (done == content.size() && closed) return NewFile::created;
    // A file cut short would pass for a report: it goes again.
    ::unlink(name.c_str());
    return NewFile::failed;
}


std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace vyn
