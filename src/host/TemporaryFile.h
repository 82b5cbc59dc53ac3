#pragma once
// A file being made in a folder held open, that gets its name only when it is complete. Where
// the folder's file system allows it the file has no name at all until then (O_TMPFILE), so
// that even a killed process leaves nothing; elsewhere it is ".vyndemo-XXXXXX" beside its
// final name, removed by the signals that can be caught (TemporaryNames) and by abandon().
// Every name is made relative to the folder's descriptor, never followed if it is a link.
//
//   TemporaryFile t(folderFd);          // throws std::system_error
//   ::write(t.fd(), ...);
//   if (int err = t.replace("out.txt")) // or create("PANEL001.PRN"), which never replaces
//       ...                             // errno; the file is abandoned
#include <string>

namespace vyn {

class TemporaryFile {
public:
    // `folderFd` must stay open while the file is made. Throws std::system_error.
    explicit TemporaryFile(int folderFd);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { abandon(); }

    // Open for reading and writing until the file is named or abandoned.
    int fd() const { return fd_; }
    bool unnamed() const { return name_.empty(); }

    // Closes the file and gives it `name`, replacing whatever has that name (a file, a link:
    // never what a link points to). 0, or the errno of what failed; the file is gone then.
    int replace(const std::string& name);
    // The same, but only if nothing has that name: EEXIST when something does.
    int create(const std::string& name);
    // Closes and removes the file; nothing is left of it.
    void abandon();

private:
    int linkUnder(const std::string& name);
    int close();
    // The temporary name is no longer the file's (it has its own now, or none).
    void forgetName();

    int folder_;
    int fd_ = -1;
    std::string name_;  // the temporary name, when the file has one
    int slot_ = -1;     // its TemporaryNames slot
};

// A name for a temporary file in a folder: ".vyndemo-" and six letters or digits that
// nobody else is likely to pick at the same moment.
std::string temporaryFileName();

}  // namespace vyn
