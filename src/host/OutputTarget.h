#pragma once
// What an output path names, and so how a run writes it:
//   "-"                            standard output;
//   a new name or a regular file   a temporary file beside it, renamed over it when complete,
//                                  so that nobody ever sees half a file (symlinks are followed
//                                  first: the link stays and its target gets the new contents);
//   anything else that exists      a terminal, a device, a FIFO, a pipe (/dev/fd/N): opened and
//                                  written in place, never replaced by a file of ours.
#include <sys/types.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace vyn {

// The reason an output cannot be written; the message says what is wrong, without the path.
struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FileId {
    dev_t device;
    ino_t inode;
    bool operator==(const FileId&) const = default;
};

inline constexpr const char* kStandardOutputPath = "-";

struct OutputTarget {
    enum class Kind { standardOutput, replaced, inPlace };
    Kind kind = Kind::replaced;
    // replaced: the file that receives the contents (where the symlinks lead); inPlace: the
    // path as given, for the kernel to follow.
    std::string path;
    std::optional<FileId> existing;     // the file there now
    std::optional<mode_t> existingMode;  // replaced: the permissions the new contents keep
    // replaced: the real folder and the name, so that two spellings of one new file compare equal.
    std::string where;
};

// Throws OutputError when nothing could be written at `path`: an empty name, a name too long,
// a folder, a folder that does not exist, no permission, a socket.
OutputTarget resolveOutput(const std::string& path);
// The file at `path` (symlinks followed), if there is one.
std::optional<FileId> fileIdOf(const std::string& path);
// The file open as descriptor `fd`, if it is open.
std::optional<FileId> fileIdOfDescriptor(int fd);
// The folder a file at `path` is made in ("." for a bare name).
std::string folderOf(const std::string& path);
// `path` in single quotes, control bytes escaped, for messages.
std::string quotedPath(const std::string& path);

}  // namespace vyn
